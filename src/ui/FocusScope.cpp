/*
 * Keeps a static list of the live scopes, entered by both constructors and left by the destructor,
 * and judges from a scope's node and canvas group whether it is open.
 */
#include "ui/FocusScope.h"

#include <algorithm>

#include "ui/CanvasGroup.h"
#include "ui/Node.h"

namespace ui {

FocusScope::FocusScope() { Registry().push_back(this); }
// A copy must register too: the destructor erases whatever find returns, and erasing end() is
// undefined.
FocusScope::FocusScope(const FocusScope& other) : ComponentOf(other), defaultControl(other.defaultControl) {
  Registry().push_back(this);
}
FocusScope::~FocusScope() {
  std::vector<FocusScope*>& all = Registry();
  all.erase(std::find(all.begin(), all.end(), this));
}

std::vector<FocusScope*>& FocusScope::Registry() {
  static std::vector<FocusScope*> all;
  return all;
}
// Creating or destroying a scope can invalidate the span, so use it at once and don't keep it.
std::span<FocusScope* const> FocusScope::All() { return Registry(); }

bool FocusScope::IsOpen() const {
  if (!enabled) return false;
  const Node& n = GetNode();
  if (!n.ActiveInHierarchy()) return false;
  const CanvasGroup* g = n.Get<CanvasGroup>();
  return g && g->enabled && g->blocksRaycasts && g->interactable && EffectiveAlpha(n) > 0;
}

void FocusScope::OnCloned(const NodeRemap& remap) { defaultControl = remap.Map(defaultControl); }

}  // namespace ui
