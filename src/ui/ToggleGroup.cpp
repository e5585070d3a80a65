/*
 * Tracks a group's toggles by node handle and resolves each handle to its Toggle at every use, so
 * a destroyed node, or one without a Toggle, is skipped. Registering and unregistering also drop
 * dead handles, while the queries leave the list as it is.
 */
#include "ui/ToggleGroup.h"

#include <algorithm>

#include "ui/Node.h"
#include "ui/Toggle.h"

namespace ui {

namespace {
Toggle* ToggleOf(const NodeHandle& h) {
  Node* n = h.Get();
  return n ? n->Get<Toggle>() : nullptr;
}
}  // namespace

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(members_, [](const NodeHandle& h) { return !h; });
  const NodeHandle h = toggle.GetNode().Handle();
  if (std::find(members_.begin(), members_.end(), h) == members_.end()) members_.push_back(h);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(members_, [&](const NodeHandle& h) { return !h || ToggleOf(h) == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
  // Copy: switching a member off may change membership through its listeners.
  const std::vector<NodeHandle> members = members_;
  for (const NodeHandle& h : members) {
    // Resolved anew on each pass, as a listener called earlier in the loop may have destroyed this
    // node.
    Toggle* t = ToggleOf(h);
    if (t && t != &toggle && t->IsOn()) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (const NodeHandle& h : members_) {
    const Toggle* t = ToggleOf(h);
    if (t && t != &toggle && t->IsOn()) return true;
  }
  return false;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const NodeHandle& h : members_)
    if (Toggle* t = ToggleOf(h); t && t->IsOn()) return t;
  return nullptr;
}

}  // namespace ui
