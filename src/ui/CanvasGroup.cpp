/*
 * Both functions walk from a node up to its root, skipping disabled groups; nested alphas of 0.5
 * and 0.5 give 0.25.
 */
#include "ui/CanvasGroup.h"

#include "ui/Node.h"

namespace ui {

float EffectiveAlpha(const Node& n) {
  float a = 1;
  for (const Node* p = &n; p; p = p->Parent())
    if (const CanvasGroup* g = p->Get<CanvasGroup>(); g && g->enabled) a *= g->alpha;
  return a;
}

bool GroupsInteractable(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    if (const CanvasGroup* g = p->Get<CanvasGroup>(); g && g->enabled && !g->interactable) return false;
  return true;
}

}  // namespace ui
