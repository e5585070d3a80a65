#pragma once
// Opacity and input switches for a whole subtree; nested groups multiply their alpha.
#include "ui/Component.h"

namespace ui {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  CanvasGroup() = default;
  explicit CanvasGroup(float a) : alpha(a) {}

  float alpha = 1;
  // False: the subtree still catches the pointer but none of its handlers react.
  bool interactable = true;
  // False: the pointer passes through the subtree to whatever lies beneath.
  bool blocksRaycasts = true;
};

class Node;
// Product of the enabled groups' alphas from n up to the root.
float EffectiveAlpha(const Node& n);
// Every enabled group from n up to the root is interactable.
bool GroupsInteractable(const Node& n);

}  // namespace ui
