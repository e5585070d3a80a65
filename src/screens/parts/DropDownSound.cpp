#include "screens/parts/DropDownSound.h"

#include "look/SoundController.h"

void DropDownSound::OnPointerClick(const ui::PointerEvent& e) {
  const bool wasOpen = IsExpanded();
  ui::Dropdown::OnPointerClick(e);
  // Only a click that opened the list is heard: a locked or empty chooser stays silent.
  if (!wasOpen && IsExpanded() && sound) sound->PlaySound("CLICK");
}
