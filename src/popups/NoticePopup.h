#pragma once
// A short message to the player: a picture, a title, a line or two of text and one
// button. The menus use it for "copied to the clipboard", "no avatar left to give" and
// for a new avatar when no avatar popup is wired.
#include <functional>
#include <string>

#include "popups/Popup.h"
#include "platform/Texts.h"

struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class NoticePopup : public Popup {
 public:
  NoticePopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  // Fills the popup and shows it, animated. onButton runs after the popup starts to close.
  void Show(const std::string& title, const std::string& message, const std::string& picture = "",
            const std::string& buttonText = tr::Text("button.ok"), std::function<void()> onButton = nullptr);
  void OnClickButton();

  static ui::Node& BuildNode(GameContext& ctx, std::string name = "notice");

  const std::string& Title() const;
  const std::string& Message() const;

 private:
  ui::Node* picture_ = nullptr;
  ui::Node* title_ = nullptr;
  ui::Node* message_ = nullptr;
  ui::Button* button_ = nullptr;
  std::function<void()> onButton_;
};
