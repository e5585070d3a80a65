/*
 * Offers one avatar for coins and carries out the purchase. Show stores the avatar and the
 * callbacks and fills in the panel; the unlock button tries to pay, then adds the avatar and its
 * hints and reports through a callback. An avatar that is already owned costs nothing and triggers
 * neither callback.
 */
#include "popups/CharUnlockPopup.h"

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

ui::Node& CharUnlockPopup::BuildNode(GameContext& ctx) {
  return Popup::BuildNode(ctx.popupLayer, "charUnlockPrice", {600, 660});
}

CharUnlockPopup::CharUnlockPopup(GameContext& ctx, ui::Node& node)
    : Popup(node), controller_(ctx.controller) {
  // Without a panel in the tree, the contents are added to the popup's own node.
  ui::Node& panel = Panel() ? *Panel() : node;

  Label(panel, "title", tr::Text("charunlock.title"), kHeadingSize - 6, fonts::kDisplay)
      .GetNode()
      .Place({0.5f, 0}, {0, 36}, {540, 64});
  icon_ = &Picture(panel, "icon", "");
  icon_->Place({0.5f, 0}, {0, 116}, {176, 176});
  name_ = &Label(panel, "name", "", 40, fonts::kBold).GetNode();
  name_->Place({0.5f, 0}, {0, 304}, {520, 56});

  ui::Node& priceRow = panel.CreateChild("price");
  priceRow.Place({0.5f, 0}, {0, 374}, {260, 64});
  Picture(priceRow, "coin", "coin").Place({0, 0.5f}, {20, 0}, {56, 56});
  charUnlockText = &Label(priceRow, "value", "0", 44, fonts::kBold).GetNode();
  charUnlockText->Stretch({84, 0, 10, 0});

  charUnlockButton = &PillButton(panel, "unlock", tr::Text("button.unlock"), colors::kMint);
  SetDefaultButton(charUnlockButton->GetNode());
  charUnlockButton->GetNode().Place({0.5f, 1}, {0, -40}, {380, 110});
  // One purchase per showing, so a second tap cannot pay twice; a purchase closes the
  // popup, and the need-coins path has closed it already.
  charUnlockButton->onClick.Add([this] {
    charUnlockButton->interactable = false;
    OnClickUnlockCoins();
    // Also closes the popup when OnClickUnlockCoins returned early, as it does for an avatar
    // already owned.
    if (IsDisplayed()) Hide(true);
  });

  ui::Button& close = IconButton(panel, "close", icons::kClose, colors::kCream, 76);
  close.GetNode().Place({1, 0}, {-18, 18}, {76, 76});
  close.onClick.Add([this] { OnClickClose(); });
}

// Everything is set before Popup::Show, so the previous avatar's name or price is not seen.
// Enabling the button again undoes what the last click switched off.
void CharUnlockPopup::Show(const catalog::CharInfo& info, Callback onUnlockCoins, Callback onNeedCoins) {
  pickCharInfo = info;
  OnActionUnlockCoins = std::move(onUnlockCoins);
  OnActionNeedCoins = std::move(onNeedCoins);
  charUnlockText->Get<ui::Text>()->text = std::to_string(info.charUnLockCoin);
  icon_->Get<ui::Image>()->picture = info.charIcon;
  name_->Get<ui::Text>()->text = tr::Name("avatar", info.charName);
  charUnlockButton->interactable = true;
  Popup::Show(true);
}

void CharUnlockPopup::OnClickUnlockCoins() {
  if (!pickCharInfo || !controller_) return;
  auto& c = *controller_;
  // Copied because a callback that shows the popup again would replace pickCharInfo under the
  // reference it was given.
  const catalog::CharInfo info = *pickCharInfo;
  // Owned already (bought meanwhile): nothing to pay for.
  if (c.IsCharUnlocked(info.charName)) return;
  WordSearchController::SaveBatch batch(c);  // the price and the avatar in one save
  // When the coins cannot be spent, neither the avatar nor the hints are added, and the caller
  // learns which avatar was wanted.
  if (!c.SpendCoins(info.charUnLockCoin)) {
    if (OnActionNeedCoins) OnActionNeedCoins(info);
    return;
  }
  c.AddBuyChar(info.charName, true);
  // The hints that come with the avatar are added only on this paid path and fall within the same
  // batch.
  c.AddHints(info.charHints);
  if (OnActionUnlockCoins) OnActionUnlockCoins(info);
}

void CharUnlockPopup::OnClickClose() { Hide(true); }
