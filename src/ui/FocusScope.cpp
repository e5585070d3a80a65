#include "ui/FocusScope.h"

#include "ui/CanvasGroup.h"
#include "ui/Node.h"

namespace ui {

bool FocusScope::IsOpen() const {
  if (!enabled) return false;
  const Node& n = GetNode();
  if (!n.ActiveInHierarchy()) return false;
  const CanvasGroup* g = n.Get<CanvasGroup>();
  return g && g->enabled && g->blocksRaycasts && g->interactable && EffectiveAlpha(n) > 0;
}

void FocusScope::OnCloned(const NodeRemap& remap) { defaultControl = remap.Map(defaultControl); }

}  // namespace ui
