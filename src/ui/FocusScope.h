#pragma once
// Marks a dialog for the keyboard focus: while it is open (its canvas group shown and
// blocking the pointer) the focus starts on its default control, and when it closes the
// focus goes back to where it was before it opened.
#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {

class FocusScope : public ComponentOf<FocusScope> {
 public:
  // The control Enter presses as soon as the dialog opens; empty: its first control.
  NodeHandle defaultControl;

  // Open: active, its own canvas group shown, interactable and blocking the pointer.
  bool IsOpen() const;

  void OnCloned(const NodeRemap& remap) override;
};

}  // namespace ui
