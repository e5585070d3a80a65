#pragma once
// A drop-down chooser: a click opens a list of its options over everything else; choosing
// one sets the value, a click beside the list closes it.
#include <string>
#include <vector>

#include "ui/Action.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "ui/Selectable.h"

namespace ui {

struct DropdownOption {
  std::string text;
  std::string picture;  // optional icon, drawn left of the text
};

class Dropdown : public ComponentOf<Dropdown, Selectable> {
 public:
  std::vector<DropdownOption> options;
  ActionOf<int> onValueChanged;
  // Raised when the list opens (a click sound).
  Action onShow;
  // A node with a Text that shows the chosen option.
  NodeHandle captionText;

  // Look of the list.
  std::string font;
  float fontSize = 32;
  Color textColor = Color::Black();
  Color listColor = Color::White();
  Color itemColor = Color::White();
  Color selectedItemColor{0.85f, 0.85f, 0.85f, 1};
  std::string listPicture;
  Edges listBorders;
  float itemHeight = 64;
  float textInset = 16;

  int Value() const { return value_; }
  // Clamped to the options; raises onValueChanged on a change.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's node ("Dropdown List", under the root), null when closed.
  Node* ListNode() const { return list_.Get(); }

  unsigned PointerKinds() const override { return Selectable::PointerKinds() | pointer::kClick; }
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;
  void OnCloned(const NodeRemap& remap) override;

 private:
  void Set(int value, bool notify);

  int value_ = 0;
  NodeHandle list_;
  NodeHandle blocker_;
};

}  // namespace ui
