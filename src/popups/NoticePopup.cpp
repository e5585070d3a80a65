/*
 * Lays out one fixed panel in the constructor and refills it on each Show, so a single instance
 * can serve many messages in turn. Show stores the caller's action, and OnClickButton starts the
 * hide, then hands that action out at most once. A new Show before a click replaces the texts and
 * the pending action together.
 */
#include "popups/NoticePopup.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

ui::Node& NoticePopup::BuildNode(GameContext& ctx, std::string name) {
  return Popup::BuildNode(ctx.popupLayer, std::move(name), {600, 620});
}

NoticePopup::NoticePopup(GameContext& /*ctx*/, ui::Node& node) : Popup(node) {
  // The popup's own node stands in for a missing content/panel, so the widgets below have a parent
  // either way.
  ui::Node& panel = Panel() ? *Panel() : node;
  picture_ = &Picture(panel, "picture", "");
  picture_->Place({0.5f, 0}, {0, 40}, {150, 150});
  title_ = &Label(panel, "title", "", kHeadingSize - 4, fonts::kDisplay).GetNode();
  title_->Place({0.5f, 0}, {0, 206}, {540, 64});
  ui::Text& message = Label(panel, "message", "", kBodySize + 2, fonts::kBody, colors::kInkSoft);
  message.wrap = true;
  message_ = &message.GetNode();
  message_->Place({0.5f, 0}, {0, 280}, {520, 150});
  button_ = &PillButton(panel, "ok", tr::Text("button.ok"), colors::kSky);
  SetDefaultButton(button_->GetNode());
  button_->GetNode().Place({0.5f, 1}, {0, -40}, {340, 110});
  button_->onClick.Add([this] { OnClickButton(); });
}

void NoticePopup::Show(const std::string& title, const std::string& message, const std::string& picture,
                       const std::string& buttonText, std::function<void()> onButton) {
  title_->Get<ui::Text>()->text = title;
  message_->Get<ui::Text>()->text = message;
  picture_->Get<ui::Image>()->picture = picture;
  // The title and message keep their fixed places, so without a picture the space above the title
  // stays empty.
  picture_->SetActive(!picture.empty());
  if (ui::Node* label = button_->GetNode().Find("label")) label->Get<ui::Text>()->text = buttonText;
  onButton_ = std::move(onButton);
  Popup::Show(true);
}

void NoticePopup::OnClickButton() {
  Hide(true);
  // Taken first: the action may show this popup again with a new one.
  auto action = std::move(onButton_);
  // A moved-from std::function is in an unspecified state, so it is cleared by hand; a second
  // click then finds nothing to run.
  onButton_ = nullptr;
  if (action) action();
}

const std::string& NoticePopup::Title() const { return title_->Get<ui::Text>()->text; }
const std::string& NoticePopup::Message() const { return message_->Get<ui::Text>()->text; }
