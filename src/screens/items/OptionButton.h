#pragma once
// A selectable labelled button of the menu lists (the modes, the difficulties, and the
// selected look of a category row). It sits on a node beside a ui::Button, whose normal
// colour it sets from the selection, and colours its label by the button's state.
#include <functional>
#include <string>

#include "ui/Color.h"
#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {
class Button;
class Node;
class Tweener;
}  // namespace ui

namespace WordSearch {

class OptionButton : public ui::ComponentOf<OptionButton> {
 public:
  static constexpr float kShowDurationMs = 400;

  OptionButton();

  // ---- set-up data
  ui::NodeHandle uiText;  // node with the label's ui::Text; may be empty
  ui::Color textNormalColor = ui::Color::White();
  ui::Color textHighlightedColor = ui::Color::White();
  ui::Color textPressedColor = ui::Color::White();
  ui::Color textDisabledColor = ui::Color::White();
  ui::Color bkgSelectedColor = ui::Color::White();
  ui::Color bkgNormalColor = ui::Color::White();
  ui::Color textSelectedColor = ui::Color::White();
  // Runs the show animation; without one the button simply shows.
  ui::Tweener* tweener = nullptr;

  int index = 0;
  std::function<void(int)> onOptionClicked;

  void Setup(const std::string& name, int index, std::function<void(int)> onToggleChanged);
  // Bound to the button's click.
  void OnClicked();
  bool IsSelected() const { return isSelected; }
  void SetSelected(bool value);
  // Fades the button in (its canvas group, if it has one) after `delay` seconds.
  void StartShowAnimation(float delay);

  void Update(float dt) override;
  void OnCloned(const ui::NodeRemap& remap) override;

  // A white "button" picture with a centred label, the ui::Button and this component,
  // in the menus' colours. The click reaches OnClicked.
  static OptionButton& Create(ui::Node& parent, std::string name, ui::Tweener* tweener, float fontSize = 38);

 private:
  ui::Button* ButtonOf() const;
  bool isSelected = false;
};

}  // namespace WordSearch
