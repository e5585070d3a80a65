#pragma once
// An on/off switch: a click flips it (within its group's rule); its graphic shows while on.
#include "ui/Action.h"
#include "ui/NodeHandle.h"
#include "ui/Selectable.h"

namespace ui {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  ActionOf<bool> onValueChanged;
  // Shown while on, hidden while off.
  NodeHandle graphic;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged on a change. Switching off the only member that is on in a
  // group without allowSwitchOff is refused.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const;

  unsigned PointerKinds() const override { return Selectable::PointerKinds() | pointer::kClick; }
  void OnPointerClick(const PointerEvent&) override;
  void OnAttach() override;
  void OnCloned(const NodeRemap& remap) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  NodeHandle group_;
};

}  // namespace ui
