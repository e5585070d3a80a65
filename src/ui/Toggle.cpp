/*
 * Holds an on/off value, shows it by activating the graphic's node, and keeps an optional
 * ToggleGroup informed when it turns on.
 */
#include "ui/Toggle.h"

#include "ui/Node.h"
#include "ui/ToggleGroup.h"

namespace ui {

ToggleGroup* Toggle::Group() const {
  Node* n = group_.Get();
  return n ? n->Get<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = Group()) old->Unregister(*this);
  group_ = group ? group->GetNode().Handle() : NodeHandle{};
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = Group();
  // The last toggle on in a group stays on unless the group allows none.
  if (!on && group && !group->allowSwitchOff && !group->AnyOtherOn(*this)) return;
  // Stored before the group and listeners are told, so they read the new value.
  isOn_ = on;
  ShowGraphic();
  if (on && group) group->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Node* g = graphic.Get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (enabled && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnAttach() {
  ShowGraphic();
  if (ToggleGroup* g = Group()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::OnCloned(const NodeRemap& remap) {
  Selectable::OnCloned(remap);
  graphic = remap.Map(graphic);
  group_ = remap.Map(group_);
  // The clone starts without listeners, so its changes do not reach the original's.
  onValueChanged.Clear();
}

}  // namespace ui
