/*
 * Builds one reward tile as a small node tree and repaints it from a model. The constructor makes
 * the nodes once; after that Sync copies texts, picture, visibility and card colour out of the
 * model and leaves the model unchanged. Motion takes a separate path: MakeModel writes the trigger
 * names into a model, BindTrigger routes that model's playTrigger into PlayTrigger, and the name
 * received there picks the tween. The bound callback holds a plain pointer to the tile, so it must
 * not be called once the tile is gone.
 */
#include "screens/items/DailyRewardUI.h"

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "rewards/RewardEntry.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

using ui::SetText;

// What the player reads under the amount; the model keeps the unit's own name.
std::string Caption(const std::string& unit) {
  // Known units get a translated caption; an unknown one is shown exactly as the model names it.
  if (unit == RewardUnit::kCoins) return tr::Text("daily.tile.coins");
  if (unit == RewardUnit::kChar) return tr::Text("daily.tile.newFriend");
  if (unit == RewardUnit::kDailyChar) return tr::Text("daily.tile.dailyFriend");
  return unit;
}

}  // namespace

DailyRewardUI::DailyRewardUI(ui::Node& slot, ui::Tweener& tweener, std::function<void()> onClick)
    : slot_(slot), tweener_(tweener) {
  ui::Node& card = slot_.CreateChild("tile");
  card.Stretch();
  UseButtonPicture(card, colors::kCream);
  card.Add<ui::CanvasGroup>();
  button_ = &card.Add<ui::Button>();
  button_->transition = ui::Transition::ColorTint;
  // An empty function is not added, since calling it on a click would throw.
  if (onClick) button_->onClick.Add(std::move(onClick));
  card_ = &card;

  textDay_ = Label(card, "day", "", 28, fonts::kBold, colors::kInkSoft).GetNode().Handle();
  textDay_.Get()->Place({0.5f, 0}, {0, 8}, {140, 36});
  ui::Node& picture = Picture(card, "reward", "");
  picture.Place({0.5f, 0}, {0, 42}, {66, 66});
  imageReward_ = picture.Handle();
  // The tick takes the same place and size as the reward picture; which of the two shows is
  // decided by the model's flags in Sync.
  ui::Node& claimed = Picture(card, "claimed", "check", colors::kMint);
  claimed.Place({0.5f, 0}, {0, 42}, {66, 66});
  imageClaimed_ = claimed.Handle();
  textRewardCount_ = Label(card, "count", "", 32, fonts::kBold).GetNode().Handle();
  textRewardCount_.Get()->Place({0.5f, 1}, {0, -44}, {140, 38});
  textRewardName_ = Label(card, "name", "", 24, fonts::kBody, colors::kInk).GetNode().Handle();
  textRewardName_.Get()->Place({0.5f, 1}, {0, -14}, {144, 32});
  // The two-line form of the reward, kept for layouts that show it; this one does not.
  ui::Text& full = Label(card, "reward_text", "", 24);
  full.wrap = true;
  full.GetNode().SetActive(false);
  textReward_ = full.GetNode().Handle();
}

// The model comes back without a player. Bind it after it has reached its final place, as
// DailyRewardsView does once the strip holds the models.
DailyRewardTile DailyRewardUI::MakeModel(int day) {
  DailyRewardTile model(day);
  model.dayFormat = tr::Text("daily.tile.day");
  model.strTriggerClickUP = kTriggerClickUp;
  model.strTriggerClaimed = kTriggerClaimed;
  model.strTriggerAvailable = kTriggerAvailable;
  model.strTriggerUnAvailable = kTriggerUnAvailable;
  return model;
}

void DailyRewardUI::BindTrigger(DailyRewardTile& model) {
  model.playTrigger = [this](const std::string& trigger) { PlayTrigger(trigger); };
}

void DailyRewardUI::Sync(const DailyRewardTile& model) {
  SetText(textDay_, model.textDay);
  SetText(textReward_, model.textReward);
  // Only coins show an amount. An avatar reward leaves the count blank, and a model without a
  // reward clears both the count and the name.
  const bool coins = model.reward && model.reward->unit == RewardUnit::kCoins;
  SetText(textRewardCount_, coins ? model.textRewardCount : "");
  SetText(textRewardName_, model.reward ? Caption(model.reward->unit) : "");
  if (ui::Node* n = imageReward_.Get()) {
    std::string picture = model.imageRewardPicture;
    // The model's own picture wins; the coin or gift stands in only when a reward exists but names
    // no picture.
    if (picture.empty() && model.reward) picture = coins ? "coin" : icons::kGift;
    n->Get<ui::Image>()->picture = picture;
    n->SetActive(model.imageRewardShown);
  }
  if (ui::Node* n = imageClaimed_.Get()) n->SetActive(model.imageClaimedShown);

  shownState_ = model.state;
  auto* img = card_->Get<ui::Image>();
  auto* group = card_->Get<ui::CanvasGroup>();
  switch (model.state) {
    case RewardDayState::Available:
      img->color = colors::kSun;
      group->alpha = 1;
      break;
    case RewardDayState::Claimed:
      img->color = colors::kSelected;
      group->alpha = 0.75f;
      break;
    case RewardDayState::Unavailable:
      img->color = colors::kCream;
      group->alpha = 1;
      break;
  }
}

void DailyRewardUI::PlayTrigger(const std::string& trigger) {
  ui::Node& card = *card_;
  if (trigger == kTriggerAvailable) {
    // The pulse swings between scale 1 and 1.07. The scale is set to 1 first, so the swing starts
    // from rest even if a pop was cut short.
    ui::TweenOptions o;
    o.ease = ui::Ease::InOutQuad;
    o.loops = -1;
    o.yoyo = true;
    o.ambient = true;
    card.SetScale(1);
    tweener_.ScaleTo(card, 1.07f, 700, std::move(o));
  } else if (trigger == kTriggerClickUp || trigger == kTriggerClaimed) {
    // Pressing and claiming share one pop: the card drops to 0.9 at once, then springs back to 1
    // in 250 ms.
    ui::TweenOptions o;
    o.ease = ui::Ease::OutBack;
    card.SetScale(0.9f);
    tweener_.ScaleTo(card, 1, 250, std::move(o));
  } else {
    // Every other trigger name ends the motion. The tween is killed before the scale is reset, or
    // a running pulse would overwrite the 1.
    tweener_.Kill(card, ui::TweenProperty::Scale);
    card.SetScale(1);
  }
}
