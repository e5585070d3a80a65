/*
 * Gives roles their ARIA names and remaps the checkedBy link when a node is cloned.
 */
#include "ui/Semantics.h"

#include "ui/Node.h"

namespace ui {

const char* RoleName(Role role) {
  switch (role) {
    case Role::Button: return "button";
    case Role::Switch: return "switch";
    case Role::ComboBox: return "combobox";
    case Role::Text: return "text";
    case Role::List: return "list";
    case Role::ListItem: return "listitem";
    case Role::Dialog: return "dialog";
    case Role::Grid: return "grid";
    case Role::None: break;
  }
  // Reached by None and by values outside the enum; without a default, compilers can warn about a
  // forgotten role.
  return "";
}

void Semantics::OnCloned(const NodeRemap& remap) { checkedBy = remap.Map(checkedBy); }

}  // namespace ui
