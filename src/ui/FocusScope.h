#pragma once
// Marks a dialog for the keyboard focus: while it is open (its canvas group shown and
// blocking the pointer) the focus starts on its default control, and when it closes the
// focus goes back to where it was before it opened.
#include <span>
#include <vector>

#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {

class FocusScope : public ComponentOf<FocusScope> {
 public:
  FocusScope();
  FocusScope(const FocusScope& other);
  ~FocusScope() override;

  // The control Enter presses as soon as the dialog opens; empty: its first control.
  NodeHandle defaultControl;

  // Open: active, its own canvas group shown, interactable and blocking the pointer.
  bool IsOpen() const;

  void OnCloned(const NodeRemap& remap) override;

  // Every scope alive, in no particular order: the focus ring looks for open dialogs
  // each frame, and a walk of the whole view tree for them would cost more than the
  // rest of a still frame.
  static std::span<FocusScope* const> All();

 private:
  static std::vector<FocusScope*>& Registry();
};

}  // namespace ui
