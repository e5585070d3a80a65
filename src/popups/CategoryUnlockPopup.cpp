/*
 * Offers one category for coins and carries out the purchase. Show stores the category and the two
 * callbacks and fills in the panel; the unlock button then tries to pay, and one callback reports
 * either the purchase or the lack of coins. The stored choice stays until the next Show replaces
 * it.
 */
#include "popups/CategoryUnlockPopup.h"

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

ui::Node& CategoryUnlockPopup::BuildNode(GameContext& ctx) {
  return Popup::BuildNode(ctx.popupLayer, "categoryUnlock", {600, 640});
}

CategoryUnlockPopup::CategoryUnlockPopup(GameContext& ctx, ui::Node& node)
    : Popup(node), controller_(ctx.controller) {
  // A tree without a panel still works: the contents then go straight onto the popup's own node.
  ui::Node& panel = Panel() ? *Panel() : node;

  Label(panel, "title", tr::Text("categoryunlock.title"), kHeadingSize - 6, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 36},
                                                                                                  {430, 64});
  icon_ = &Picture(panel, "icon", "");
  icon_->Place({0.5f, 0}, {0, 120}, {160, 160});
  name_ = &Label(panel, "name", "", 40, fonts::kBold).GetNode();
  name_->Place({0.5f, 0}, {0, 296}, {520, 56});

  ui::Node& priceRow = panel.CreateChild("price");
  priceRow.Place({0.5f, 0}, {0, 366}, {260, 64});
  Picture(priceRow, "coin", "coin").Place({0, 0.5f}, {20, 0}, {56, 56});
  categoryUnlockText = &Label(priceRow, "value", "0", 44, fonts::kBold).GetNode();
  categoryUnlockText->Stretch({84, 0, 10, 0});

  categoryUnlockButton = &PillButton(panel, "unlock", tr::Text("button.unlock"), colors::kMint);
  SetDefaultButton(categoryUnlockButton->GetNode());
  categoryUnlockButton->GetNode().Place({0.5f, 1}, {0, -40}, {380, 110});
  // One purchase per showing: the button comes back when the popup is shown again.
  // A successful purchase closes the popup; the need-coins path has already closed it.
  categoryUnlockButton->onClick.Add([this] {
    categoryUnlockButton->interactable = false;
    OnClickUnlockCoins();
    if (IsDisplayed()) Hide(true);
  });

  ui::Button& close = IconButton(panel, "close", icons::kClose, colors::kCream, 88);
  close.GetNode().Place({1, 0}, {-18, 18}, {88, 88});
  close.onClick.Add([this] { OnClickClose(); });
}

// Replaces everything the last showing left behind: texts, icon, callbacks and the button's state.
// The category is copied, but row is kept as a plain pointer that the caller owns.
void CategoryUnlockPopup::Show(const catalog::CategoryInfo& info, CategoryListItem* row, Callback onUnlockCoins,
                               Callback onNeedCoins) {
  pickCategoryInfo = info;
  pickCategoryListItem = row;
  OnActionUnlockCoins = std::move(onUnlockCoins);
  OnActionNeedCoins = std::move(onNeedCoins);
  categoryUnlockText->Get<ui::Text>()->text = std::to_string(info.categoryIUnLockCoin);
  icon_->Get<ui::Image>()->picture = info.categoryIcon;
  // Only the label is translated; the purchase below uses the untranslated categoryName as its
  // key.
  name_->Get<ui::Text>()->text = tr::Name("category", info.categoryName);
  categoryUnlockButton->interactable = true;
  Popup::Show(true);
}

// Does nothing before the first Show or without a controller. The coins are taken first, and the
// category is added only if that succeeded.
void CategoryUnlockPopup::OnClickUnlockCoins() {
  if (!pickCategoryInfo || !controller_) return;
  auto& c = *controller_;
  // A copy of its own, because a callback may call Show again and overwrite pickCategoryInfo while
  // its argument is still in use.
  const catalog::CategoryInfo info = *pickCategoryInfo;
  WordSearchController::SaveBatch batch(c);  // the price and the category in one save
  if (!c.SpendCoins(info.categoryIUnLockCoin)) {
    if (OnActionNeedCoins) OnActionNeedCoins(info);
    return;
  }
  c.AddBuyCategory(info.categoryName, true);
  // Called after the category is added, so the screen can already read it as bought.
  if (OnActionUnlockCoins) OnActionUnlockCoins(info);
}

void CategoryUnlockPopup::OnClickClose() { Hide(true); }
