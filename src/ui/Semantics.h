#pragma once
// What a screen reader is told about a node that its components alone cannot say: that it
// is a list, an entry of one (marked while another node shows), a dialog or the letter
// grid, a label in place of its texts, and a value that is read out when it changes.
// Buttons, switches, drop-downs and texts need none: the accessible tree infers them.
#include <string>

#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {

enum class Role { None, Button, Switch, ComboBox, Text, List, ListItem, Dialog, Grid };

// The ARIA role of each ("" for None).
const char* RoleName(Role role);

class Semantics : public ComponentOf<Semantics> {
 public:
  Semantics() = default;
  explicit Semantics(Role r, std::string l = {}) : role(r), label(std::move(l)) {}

  Role role = Role::None;
  std::string label;
  // Read out whenever it changes (the grid's cell under the keyboard cursor).
  std::string value;
  // A list entry is marked (found) while this node is active.
  NodeHandle checkedBy;
  // While true, the node's text is a warning: it is read out once when this turns true.
  bool alert = false;

  void OnCloned(const NodeRemap& remap) override;
};

}  // namespace ui
