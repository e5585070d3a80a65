/*
 * Works out how many coins the player lacks for a price and shows that number. Show stores the
 * opener's action along with it, and the button closes the popup before running that action. An
 * action runs at most once for each Show, because OnClickOk takes it out of the member first.
 */
#include "popups/NeedCoinsPopup.h"

#include <algorithm>
#include <cstdint>

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Texts.h"

using namespace menu;

ui::Node& NeedCoinsPopup::BuildNode(GameContext& ctx, std::string name) {
  return Popup::BuildNode(ctx.popupLayer, std::move(name), {600, 620});
}

NeedCoinsPopup::NeedCoinsPopup(GameContext& ctx, ui::Node& node)
    : Popup(node), controller_(ctx.controller), sound_(ctx.sound) {
  // Falls back to the popup's own node when it has no panel.
  ui::Node& panel = Panel() ? *Panel() : node;
  Label(panel, "title", tr::Text("needcoins.title"), kHeadingSize - 4, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {540, 70});
  ui::Node& amount = panel.CreateChild("amount");
  amount.Place({0.5f, 0}, {0, 140}, {320, 110});
  Picture(amount, "coin", "coin").Place({0, 0.5f}, {16, 0}, {90, 90});
  needCoinsText = &Label(amount, "needCoins", "0", 64, fonts::kDisplay, colors::kCoral, ui::HAlign::Left).GetNode();
  needCoinsText->Stretch({124, 0, 0, 0});
  ui::Text& message = Label(panel, "message", tr::Text("needcoins.message"),
                            kBodySize, fonts::kBody, colors::kInkSoft);
  message.wrap = true;
  message.GetNode().Place({0.5f, 0}, {0, 270}, {520, 150});
  buttonOk = &PillButton(panel, "ok", tr::Text("button.ok"), colors::kSky);
  SetDefaultButton(buttonOk->GetNode());
  buttonOk->GetNode().Place({0.5f, 1}, {0, -40}, {340, 110});
  buttonOk->onClick.Add([this] {
    PlayClick(sound_);
    OnClickOk();
  });
}

void NeedCoinsPopup::Show(int unlockCoin, std::function<void()> onUseChar) {
  // Without a controller the balance counts as 0, so the full price is shown as missing.
  const int64_t balance = controller_ ? controller_->GetCoins() : 0;
  // Wide arithmetic: a large price and a negative balance cannot overflow the text.
  const int64_t missing = std::max<int64_t>(0, static_cast<int64_t>(unlockCoin) - balance);
  needCoinsText->Get<ui::Text>()->text = std::to_string(missing);
  onUseChar_ = std::move(onUseChar);
  Popup::Show(true);
}

void NeedCoinsPopup::InvokeEvent(const std::function<void()>& action) {
  // Calling an empty std::function throws, so an opener may pass none.
  if (action) action();
}

void NeedCoinsPopup::OnClickOk() {
  // Hiding comes before the action; the other way round, it would close a popup the action had
  // just reopened.
  Hide(true);
  // Taken first: the action may open this popup again with a new one.
  auto action = std::move(onUseChar_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  onUseChar_ = nullptr;
  InvokeEvent(action);
}
