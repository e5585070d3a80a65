/*
 * Clicks reach listeners only while enabled and interactable; clones drop them.
 */
#include "ui/Button.h"

namespace ui {

void Button::Click() {
  if (enabled && IsInteractable()) onClick.Invoke();
}

void Button::OnCloned(const NodeRemap& remap) {
  Selectable::OnCloned(remap);
  onClick.Clear();
}

}  // namespace ui
