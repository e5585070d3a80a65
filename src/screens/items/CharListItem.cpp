/*
 * Builds an avatar card under a slot and shows it as owned, locked, special or blank. The
 * constructor makes all parts and leaves the card blank; Setup with an avatar's info fills it,
 * asking WordSearchController whether it is owned and has a badge. SetLock picks the basic look
 * and SetSpecial then overrides parts of it, so their order matters. The sparkle stays off until
 * StartShowAnimation has finished, and clicks report the index to the stored callback.
 */
#include "screens/items/CharListItem.h"

#include <algorithm>
#include <cctype>

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/ParticleEmitter.h"
#include "playfield/ParticlePresets.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "look/MenuLook.h"
#include "screens/items/RowShow.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

std::string Upper(std::string s) {
  // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
  // above 127 become where char is signed. It works byte by byte, so multi-byte letters are not
  // converted as a whole.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

using ui::SetText;

void SetShown(const ui::NodeHandle& h, bool shown) {
  if (ui::Node* n = h.Get()) n->SetActive(shown);
}

// Without a controller nothing counts as owned, so Setup shows the avatar as locked.
bool Owned(const std::string& name) {
  return WordSearchController::Exists() && WordSearchController::Instance().IsCharUnlocked(name);
}

bool HasBadge(const std::string& name) {
  return WordSearchController::Exists() && WordSearchController::Instance().GetBadgeChar(name);
}

}  // namespace

CharListItem::CharListItem(ui::Node& slot, ui::Tweener& tweener, const ParticlePresets* particles) : slot_(slot), tweener_(tweener) {
  ui::Node& item = slot_.CreateChild("item");
  item.Stretch();
  UsePanelPicture(item, colors::kPaper);
  auto& button = item.Add<ui::Button>();
  button.transition = ui::Transition::Scale;
  button.onClick.Add([this] { OnClicked(); });
  itemCanvasGroup = &item.Add<ui::CanvasGroup>();
  itemUI = &item;

  ui::Node& glow = Picture(item, "glow", "glow", colors::kSun.WithAlpha(0.85f));
  glow.Place({0.5f, 0}, {0, -8}, {176, 176});
  charUnlockGlow = glow.Handle();

  ui::Node& icon = Picture(item, "icon", "");
  icon.Place({0.5f, 0}, {0, 14}, {136, 136});
  charIconImage = icon.Handle();

  // A slow stream of sparkles over the icon of a special avatar still to be won.
  ui::Node& sparkle = item.CreateChild("sparkle");
  // 82 is the middle of the icon: its top at 14 plus half of 136. The lock picture shares that
  // middle, 50 + 64 / 2.
  sparkle.Place({0.5f, 0}, {0, 82}, {10, 10});
  auto& stream = sparkle.Add<ui::ParticleEmitter>();
  PresetOf(particles, ParticlePresets::SpecialSparkles).ApplyTo(stream);
  // The emitter starts when its node is switched on, so showing and hiding the node is all the
  // control the stream needs.
  stream.playOnEnable = true;
  sparkle.SetActive(false);
  charSpecialEffect = sparkle.Handle();

  ui::Node& lock = Picture(item, "lock", "lock", colors::kInkSoft);
  lock.Place({0.5f, 0}, {0, 50}, {64, 64});
  charLockImage = lock.Handle();

  ui::Node& special = Picture(item, "special", "star", colors::kSun);
  special.Place({1, 0}, {-8, 8}, {48, 48});
  charSpecial = special.Handle();

  ui::Node& badge = Picture(item, "badge", "badge/new");
  badge.Place({0, 0}, {-6, -8}, {96, 42});
  charBadgeImage = badge.Handle();

  ui::Node& frame = item.CreateChild("category");
  frame.Place({0.5f, 0}, {0, 154}, {184, 40});
  auto& frameImage = frame.Add<ui::Image>("capsule", colors::kSelected);
  frameImage.borders = {32, 32, 32, 32};
  frameImage.raycastTarget = false;
  ui::Text& category = Label(frame, "text", "", 28, fonts::kBold, colors::kInk);
  category.GetNode().Stretch({10, 0, 10, 0});
  charCategoryFrame = frame.Handle();
  charCategoryText = category.GetNode().Handle();

  ui::Text& name = Label(item, "name", "", 32, fonts::kBold, colors::kInk);
  name.GetNode().Place({0.5f, 0}, {0, 198}, {188, 46});
  charNameText = name.GetNode().Handle();

  ui::Node& price = item.CreateChild("price");
  // Price and name share the same spot at 198; SetLock shows one and hides the other.
  price.Place({0.5f, 0}, {0, 198}, {156, 46});
  auto& priceImage = price.Add<ui::Image>("capsule", colors::kCream);
  priceImage.borders = {32, 32, 32, 32};
  priceImage.raycastTarget = false;
  Picture(price, "coin", "coin").Place({0, 0.5f}, {6, 0}, {38, 38});
  ui::Text& value = Label(price, "value", "", 30, fonts::kBold, colors::kInk);
  value.GetNode().Stretch({46, 0, 10, 0});
  charUnLockCoin = price.Handle();
  charUnLockCoinText = value.GetNode().Handle();

  Setup();
}

// Ownership is read here and not watched afterwards, so a card must be set up again, or given
// SetLock and SetSpecial, once its avatar is won.
void CharListItem::Setup(const catalog::CharInfo& info, bool charSelect, int index_,
                         std::function<void(int)> onButtonClicked_) {
  index = index_;
  onButtonClicked = std::move(onButtonClicked_);
  charName = info.charName;
  curCharInfo = info;
  SetText(charNameText, tr::Name("avatar", charName));
  if (ui::Node* n = charIconImage.Get()) n->Get<ui::Image>()->picture = info.charIcon;
  SetText(charUnLockCoinText, std::to_string(info.charUnLockCoin));
  const bool owned = Owned(charName);
  SetLock(!owned);
  SetBadge(HasBadge(charName));
  SetText(charCategoryText, Upper(tr::Name("category", info.charCategoryName)));
  // Must follow SetLock, which would otherwise dim the icon and bring back the lock on a special
  // avatar.
  SetSpecial(info.charSpecial, !owned);
  SetSelect(charSelect);
}

// Blanks the card: no callback, so clicks do nothing, and no info, so no sparkle.
void CharListItem::Setup() {
  onButtonClicked = nullptr;
  charName.clear();
  curCharInfo.reset();
  SetText(charNameText, "");
  SetText(charUnLockCoinText, "");
  SetLock(false);
  SetBadge(false);
  if (ui::Node* n = charIconImage.Get()) n->Get<ui::Image>()->picture.clear();
  // Comes after SetLock(false), which sets the icon to full opacity; the other way round the empty
  // icon would be visible.
  SetIconOpacity(0);
  SetSpecial(false, false);
}

void CharListItem::SetSelect(bool /*select*/) {}

// Switches between two sets of parts: locked shows lock, price and glow over a half-transparent
// icon, owned shows name and category. The state is also stored for WantsSparkle, because a
// special avatar hides its lock picture while still locked.
void CharListItem::SetLock(bool locked) {
  locked_ = locked;
  SetShown(charLockImage, locked);
  SetShown(charUnLockCoin, locked);
  SetShown(charUnlockGlow, locked);
  SetShown(charNameText, !locked);
  SetShown(charCategoryFrame, !locked);
  SetIconOpacity(locked ? 0.5f : 1.0f);
}

void CharListItem::SetBadge(bool badge) { SetShown(charBadgeImage, badge); }

// The star marks a special avatar whether owned or not, while the other changes apply only when it
// is locked too. The glow and price that SetLock turned on stay as they are. The sparkle is always
// switched off here, and only the end of the show animation brings it back.
void CharListItem::SetSpecial(bool special, bool locked) {
  SetShown(charSpecial, special);
  SetShown(charSpecialEffect, false);
  if (special && locked) {
    // A special avatar shows what it is: full icon and category, price but no lock.
    SetIconOpacity(1);
    SetShown(charCategoryFrame, true);
    SetShown(charLockImage, false);
  }
}

void CharListItem::OnClicked() {
  if (onButtonClicked) onButtonClicked(index);
}

// The first test covers a blank card, which has no info to read.
bool CharListItem::WantsSparkle() const { return curCharInfo && curCharInfo->charSpecial && locked_; }

void CharListItem::StartShowAnimation(float delay) {
  // The sparkle waits until the card has arrived.
  SetShown(charSpecialEffect, false);
  // WantsSparkle is asked when the callback runs, not when the animation starts, so a lock change
  // in between is respected. The callback captures this, so the card must still exist then.
  items::ShowRow(tweener_, *itemUI, delay, [this] { SetShown(charSpecialEffect, WantsSparkle()); });
}

float CharListItem::IconOpacity() const {
  const ui::Node* n = charIconImage.Get();
  return n ? n->Get<ui::Image>()->color.a : 0;
}

// Changes only the alpha and keeps the icon's colour.
void CharListItem::SetIconOpacity(float alpha) {
  if (ui::Node* n = charIconImage.Get()) {
    ui::Image* img = n->Get<ui::Image>();
    img->color = img->color.WithAlpha(alpha);
  }
}
