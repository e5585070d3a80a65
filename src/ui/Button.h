#pragma once
// A pressable control; a click (down and up on it, no drag between) runs onClick.
#include "ui/Action.h"
#include "ui/Selectable.h"

namespace ui {

class Button : public ComponentOf<Button, Selectable> {
 public:
  Action onClick;

  // Runs onClick as a click would, if the button is interactable.
  void Click();

  unsigned PointerKinds() const override { return Selectable::PointerKinds() | pointer::kClick; }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnCloned(const NodeRemap& remap) override;
};

}  // namespace ui
