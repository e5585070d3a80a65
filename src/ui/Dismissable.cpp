/*
 * Walks a node tree depth first, gathers the enabled, open Dismissable components and reverses the
 * list, so the one drawn last comes first.
 */
#include "ui/Dismissable.h"

#include <algorithm>

#include "ui/Node.h"

namespace ui {

bool Dismissable::IsOpen() const { return isOpen ? isOpen() : GetNode().ActiveInHierarchy(); }

std::string Dismissable::Name() const { return name.empty() ? GetNode().Path() : name; }

namespace {
void Collect(const Node& n, std::vector<Dismissable*>& out) {
  // An inactive node ends the descent, so an isOpen callback beneath it is not asked even if it
  // would answer true.
  if (!n.ActiveSelf()) return;
  if (Dismissable* d = n.Get<Dismissable>(); d && d->enabled && d->IsOpen()) out.push_back(d);
  for (size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), out);
}
}  // namespace

std::vector<Dismissable*> OpenDismissables(const Node& root) {
  std::vector<Dismissable*> out;
  Collect(root, out);
  // Later in drawing order is higher on the screen.
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace ui
