#pragma once
// A drop-down chooser that clicks audibly when its list opens.
#include "ui/Dropdown.h"

class SoundController;

class DropDownSound : public ui::ComponentOf<DropDownSound, ui::Dropdown> {
 public:
  void OnPointerClick(const ui::PointerEvent& e) override;

  SoundController* sound = nullptr;  // null: silent
};
