/*
 * Turns pointer events and the interactable switches into one of four looks and writes it to the
 * target node. The handlers only set flags and then call ApplyState, which derives the state from
 * them; the frame update calls it too, so a change made by a distant canvas group is noticed.
 */
#include "ui/Selectable.h"

#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

namespace ui {

Selectable::Selectable() { WantHooks(kUpdate); }

bool Selectable::IsInteractable() const { return interactable && GroupsInteractable(GetNode()); }

Selectable::State Selectable::CurrentState() const {
  // The order is the precedence: disabled hides a press, and a press hides a hover.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

unsigned Selectable::PointerKinds() const { return pointer::kDown | pointer::kUp | pointer::kHover; }

void Selectable::OnPointerDown(const PointerEvent&) {
  // A press that begins while disabled is not recorded, so enabling the control under a held
  // pointer does not show it pressed.
  pressed_ = IsInteractable();
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  ApplyState();
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyState();
}

void Selectable::OnCloned(const NodeRemap& remap) {
  targetGraphic = remap.Map(targetGraphic);
  // Clearing applied_ makes the clone's first ApplyState write its look even if the state is
  // Normal.
  pressed_ = hovered_ = applied_ = false;
  appliedTarget_ = nullptr;
}

void Selectable::ApplyState() {
  Node* target = targetGraphic.Get();
  if (!target) target = &GetNode();
  const State s = CurrentState();
  if (applied_ && s == appliedState_ && appliedTarget_ == target) return;
  applied_ = true;
  appliedState_ = s;
  appliedTarget_ = target;

  static constexpr int kStates = 4;
  // Both tables are indexed by State, so their order must match the enum's.
  const Color colors[kStates] = {normalColor, highlightedColor, pressedColor, disabledColor};
  const float scales[kStates] = {normalScale, highlightedScale, pressedScale, disabledScale};
  const int i = static_cast<int>(s);
  if (transition == Transition::ColorTint) {
    if (Image* img = target->Get<Image>()) img->tint = colors[i];
    else if (Text* txt = target->Get<Text>()) txt->tint = colors[i];
  } else if (transition == Transition::Scale) {
    target->SetStateScale(scales[i]);
  }
}

}  // namespace ui
