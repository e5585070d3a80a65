#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // Switches every other member off.
  void NotifyToggleOn(const Toggle& toggle);
  bool AnyOtherOn(const Toggle& toggle) const;
  Toggle* ActiveToggle() const;

  void OnCloned(const NodeRemap&) override { members_.clear(); }

 private:
  // Members by node; a destroyed member just reads null.
  std::vector<NodeHandle> members_;
};

}  // namespace ui
