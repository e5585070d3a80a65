/*
 * Builds a category card from nodes under a slot, then changes its look by switching those nodes
 * on and off. The constructor makes every part once except the edit button, which is made on first
 * need; Setup then fills the card. Child nodes are kept as handles and looked up before each use,
 * so a part whose node is gone is skipped. Clicks pass through OnClicked to the callback that
 * Setup stored, with the row's index.
 */
#include "screens/items/CategoryListItem.h"

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "playfield/ParticlePresets.h"
#include "look/MenuLook.h"
#include "screens/items/OptionButton.h"
#include "screens/items/RowShow.h"
#include "platform/Texts.h"

// The click handler captures this, so the row must stay at the same address for as long as its
// button can fire.
CategoryListItem::CategoryListItem(ui::Node& slot, ui::Tweener& tweener, const ParticlePresets* particles) : slot_(slot), tweener_(tweener) {
  // The card itself is the category button; its OptionButton gives only the selected look.
  categoryButton_ = &WordSearch::OptionButton::Create(slot_, "item", &tweener_, 32);
  itemUI_ = &categoryButton_->GetNode();
  itemUI_->Stretch();
  ui::Node& item = *itemUI_;
  item.Get<ui::Button>()->onClick.Add([this] { OnClicked(); });

  ui::Node& icon = menu::Picture(item, "icon", "");
  icon.Place({0, 0.5f}, {14, -4}, {92, 92});
  categoryIconImage = icon.Handle();

  // The OptionButton's label is the category name, right of the icon.
  ui::Node* label = categoryButton_->uiText.Get();
  // The insets keep the name clear of its neighbours: 114 is the icon's 14 + 92 plus a gap of 8,
  // and 84 is the lock's width of 76 plus its margin of 8.
  label->Stretch({114, 0, 84, 8});
  label->Get<ui::Text>()->hAlign = ui::HAlign::Left;
  categoryNameText = label->Handle();

  ui::Node& lock = item.CreateChild("lock");
  lock.Place({1, 0.5f}, {-8, -4}, {76, 90});
  menu::Picture(lock, "icon", "lock", menu::colors::kInkSoft).Place({0.5f, 0}, {0, 0}, {44, 44});
  // The price under the lock, with a coin.
  ui::Node& price = lock.CreateChild("price");
  // The price is a child of the lock, so hiding the lock hides coin and amount too.
  price.Place({0.5f, 1}, {0, 0}, {76, 34});
  menu::Picture(price, "coin", "coin").Place({0, 0.5f}, {0, 0}, {24, 24});
  ui::Text& priceValue = menu::Label(price, "value", "", 24, menu::fonts::kBold, menu::colors::kInkSoft);
  priceValue.GetNode().Stretch({24, 0, 0, 0});
  priceText = priceValue.GetNode().Handle();
  categoryLockIconImage = lock.Handle();

  ui::Node& open = menu::Picture(item, "unlocked", "check", menu::colors::kMint);
  open.Place({1, 0}, {-12, 12}, {40, 40});
  categoryUnLockIconImage = open.Handle();

  ui::Node& badge = menu::Picture(item, "badge", menu::icons::kNewBadge);
  badge.Place({0, 0}, {-8, -12}, {96, 42});
  categoryBadgeImage = badge.Handle();

  // A burst of stars over the card, switched off again once it has played.
  ui::Node& effect = item.CreateChild("effect");
  effect.Place({0.5f, 0.5f}, {0, 0}, {10, 10});
  AddParticleBurst(effect, particles, ParticlePresets::CategoryUnlock);
  categoryUnLockEffect = effect.Handle();
}

// May be called repeatedly: the button is created at the first non-empty callback and reused after
// that. An empty callback hides it.
void CategoryListItem::SetEditable(std::function<void()> onEdit) {
  onEdit_ = std::move(onEdit);
  if (!editButton.Get() && onEdit_) {
    ui::Button& edit = menu::IconButton(*itemUI_, "edit", "emoji:\u270F", menu::colors::kCream, 60);
    edit.GetNode().Place({1, 0.5f}, {-14, 12}, {60, 60});
    // Reads onEdit_ at click time, so a later SetEditable replaces the action without adding a
    // second handler.
    edit.onClick.Add([this] {
      if (onEdit_) onEdit_();
    });
    editButton = edit.GetNode().Handle();
  }
  if (ui::Node* n = editButton.Get()) n->SetActive(static_cast<bool>(onEdit_));
}

// Keeps the untranslated name in categoryName and shows the translated one. A price of 0 or less
// leaves the amount blank.
void CategoryListItem::Setup(const std::string& name, const std::string& icon, bool locked, bool badge, int index_,
                             std::function<void(int)> onButtonClicked_, int price) {
  index = index_;
  onButtonClicked = std::move(onButtonClicked_);
  categoryName = name;
  if (ui::Node* n = categoryNameText.Get()) n->Get<ui::Text>()->text = tr::Name("category", name);
  if (ui::Node* n = categoryIconImage.Get()) n->Get<ui::Image>()->picture = icon;
  if (ui::Node* n = priceText.Get()) n->Get<ui::Text>()->text = price > 0 ? std::to_string(price) : "";
  SetLock(locked);
  SetBadge(badge);
}

void CategoryListItem::SetLock(bool locked) {
  if (ui::Node* n = categoryLockIconImage.Get()) n->SetActive(locked);
  if (ui::Node* n = categoryUnLockIconImage.Get()) n->SetActive(!locked);
}

// Can only take the tick away; true changes nothing. SetLock(false) shows the tick again, so call
// this after Setup or SetLock.
void CategoryListItem::SetPlayable(bool playable) {
  if (ui::Node* n = categoryUnLockIconImage.Get(); n && !playable) n->SetActive(false);
}

void CategoryListItem::SetBadge(bool badge) {
  if (ui::Node* n = categoryBadgeImage.Get()) n->SetActive(badge);
}

void CategoryListItem::OnClicked() {
  if (onButtonClicked) onButtonClicked(index);
}

void CategoryListItem::StartShowAnimation(float delay) {
  items::ShowRow(tweener_, *itemUI_, delay);
}

void CategoryListItem::UnLockEffect() {
  ui::Node* n = categoryUnLockEffect.Get();
  if (!n) return;
  // Restart a burst that is still playing.
  n->SetActive(false);
  n->SetActive(true);
}
