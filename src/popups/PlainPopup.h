#pragma once
// A dialog with no behaviour of its own: a picture, a title, a message and a row (or,
// past two or when stacked, a column) of buttons whose actions the owner binds. The time-up, no-hints,
// quit, pause, no-advertisement and review popups are built with it.
#include <functional>
#include <string>
#include <vector>

#include "ui/Color.h"
#include "popups/Popup.h"

namespace ui {
class Button;
class Node;
}  // namespace ui

struct PlainPopupButton {
  std::string name;   // node name, the last segment of the tap path
  std::string label;
  ui::Color color;
};

struct PlainPopupContent {
  std::string picture;  // empty: none
  std::string title;
  std::string message;
  std::vector<PlainPopupButton> buttons;
  // Two buttons one above the other, full width: labels too long to share a row in
  // some language.
  bool stacked = false;
};

class SoundController;

class PlainPopup : public Popup {
 public:
  // Builds the standard popup tree under layer and fills its panel.
  PlainPopup(ui::Node& layer, std::string name, const PlainPopupContent& content, SoundController* sound);

  // Runs action (after the click sound) when the button is clicked.
  void OnClick(const std::string& buttonName, std::function<void()> action);
  ui::Button* ButtonNamed(const std::string& buttonName) const;
  ui::Node* TitleNode() const { return title_; }
  ui::Node* MessageNode() const { return message_; }
  void SetMessage(const std::string& message);

 private:
  static ui::Node& Build(ui::Node& layer, std::string name, const PlainPopupContent& content);

  std::vector<ui::Button*> buttons_;
  ui::Node* title_ = nullptr;
  ui::Node* message_ = nullptr;
  SoundController* sound_ = nullptr;
};
