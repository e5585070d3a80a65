#pragma once
// One row of the category list: the category's name and icon, a lock while it is locked
// (its unlocked icon otherwise), the new-item badge, the unlock effect, and the show
// animation in which the row rises into place, grows and fades in.
#include <functional>
#include <string>

#include "ui/NodeHandle.h"

namespace ui {
class Node;
class Tweener;
}  // namespace ui
namespace WordSearch {
class OptionButton;
}

class ParticlePresets;

class CategoryListItem {
 public:
  // Builds the row under `slot` (a cell of the list's grid); the row's rectangle
  // (`itemUI`) fills the slot and is what the show animation moves.
  // particles: the effects' tuning (null: the built-in one).
  CategoryListItem(ui::Node& slot, ui::Tweener& tweener, const ParticlePresets* particles = nullptr);

  void Setup(const std::string& name, const std::string& icon, bool locked, bool badge, int index,
             std::function<void(int)> onButtonClicked, int price = 0);
  void SetLock(bool locked);
  // No board of the list can be made at the chosen difficulty: no tick for it.
  void SetPlayable(bool playable);
  void SetBadge(bool badge);
  // A player's own list: a button on the card that opens its rename and remove choices.
  void SetEditable(std::function<void()> onEdit);
  void OnClicked();
  void StartShowAnimation(float delay);
  const std::string& GetCategoryName() const { return categoryName; }
  void UnLockEffect();

  ui::Node& Slot() const { return slot_; }
  ui::Node& ItemUI() const { return *itemUI_; }
  WordSearch::OptionButton& categoryButton() const { return *categoryButton_; }
  ui::Node* LockIcon() const { return categoryLockIconImage.Get(); }
  ui::Node* UnLockIcon() const { return categoryUnLockIconImage.Get(); }
  ui::Node* Badge() const { return categoryBadgeImage.Get(); }
  ui::Node* NameText() const { return categoryNameText.Get(); }
  ui::Node* UnLockEffectNode() const { return categoryUnLockEffect.Get(); }

  int index = 0;
  std::function<void(int)> onButtonClicked;
  std::string categoryName;

 private:
  ui::Node& slot_;
  ui::Tweener& tweener_;
  ui::Node* itemUI_ = nullptr;
  WordSearch::OptionButton* categoryButton_ = nullptr;
  ui::NodeHandle categoryNameText, categoryIconImage, categoryLockIconImage, categoryUnLockIconImage,
      categoryUnLockEffect, categoryBadgeImage, priceText, editButton;
  std::function<void()> onEdit_;
};
