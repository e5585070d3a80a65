#pragma once
// One avatar card of the picker: the avatar's icon and name, its word category in a
// frame, and while it is locked a half-faded icon with a lock, a price tag and a glow.
// Special avatars carry a star and, while locked, show their icon in full with a sparkle
// once the card has appeared. The card rises into place, grows and fades in when shown.
#include <functional>
#include <optional>
#include <string>

#include "core/CatalogTypes.h"
#include "ui/NodeHandle.h"

namespace ui {
class CanvasGroup;
class Node;
class Tweener;
}  // namespace ui

class ParticlePresets;

class CharListItem {
 public:
  // Size of a card in reference pixels.
  static constexpr float kWidth = 200;
  static constexpr float kHeight = 250;

  // Builds the card under `slot` (a cell of the list's grid); the card (`itemUI`) fills
  // the slot and is what the show animation moves.
  // particles: the effects' tuning (null: the built-in one).
  CharListItem(ui::Node& slot, ui::Tweener& tweener, const ParticlePresets* particles = nullptr);

  void Setup(const catalog::CharInfo& info, bool charSelect, int index, std::function<void(int)> onButtonClicked);
  // Empties the card.
  void Setup();
  void SetSelect(bool select);
  void SetLock(bool locked);
  void SetBadge(bool badge);
  void SetSpecial(bool special, bool locked);
  void OnClicked();
  void StartShowAnimation(float delay);
  const std::string& GetCharName() const { return charName; }

  ui::Node& Slot() const { return slot_; }
  ui::Node& ItemUI() const { return *itemUI; }
  ui::Node* NameText() const { return charNameText.Get(); }
  ui::Node* IconImage() const { return charIconImage.Get(); }
  ui::Node* LockImage() const { return charLockImage.Get(); }
  ui::Node* PriceTag() const { return charUnLockCoin.Get(); }
  ui::Node* PriceText() const { return charUnLockCoinText.Get(); }
  ui::Node* Glow() const { return charUnlockGlow.Get(); }
  ui::Node* Badge() const { return charBadgeImage.Get(); }
  ui::Node* CategoryFrame() const { return charCategoryFrame.Get(); }
  ui::Node* CategoryText() const { return charCategoryText.Get(); }
  ui::Node* SpecialMarker() const { return charSpecial.Get(); }
  ui::Node* SpecialEffect() const { return charSpecialEffect.Get(); }
  float IconOpacity() const;

  int index = 0;
  std::function<void(int)> onButtonClicked;
  std::string charName;
  std::optional<catalog::CharInfo> curCharInfo;

 private:
  void SetIconOpacity(float alpha);
  // The sparkle follows the avatar: special and not yet owned.
  bool WantsSparkle() const;

  ui::Node& slot_;
  ui::Tweener& tweener_;
  ui::Node* itemUI = nullptr;
  ui::CanvasGroup* itemCanvasGroup = nullptr;
  ui::NodeHandle charNameText, charIconImage, charLockImage, charUnLockCoin, charUnLockCoinText, charUnlockGlow,
      charBadgeImage, charCategoryFrame, charCategoryText, charSpecial, charSpecialEffect;
  bool locked_ = false;
};
