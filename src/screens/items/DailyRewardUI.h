#pragma once
// One day tile of the daily strip on screen: the day, the reward's picture, amount and
// name, the claimed tick and the tile's own claim button. The DailyRewardTile model
// decides what shows; Sync copies it onto the nodes, and the model's triggers play as
// small tweens (a pulse while the day is claimable, a pop when it is pressed).
#include <functional>
#include <string>

#include "ui/NodeHandle.h"
#include "rewards/DailyRewardTile.h"

namespace ui {
class Button;
class Node;
class Tweener;
}  // namespace ui

class DailyRewardUI {
 public:
  // Trigger names the tiles are authored with.
  static constexpr const char* kTriggerClickUp = "ClickUp";
  static constexpr const char* kTriggerClaimed = "Claimed";
  static constexpr const char* kTriggerAvailable = "Available";
  static constexpr const char* kTriggerUnAvailable = "UnAvailable";

  // Builds the tile under `slot`; onClick is the tile's claim button action.
  DailyRewardUI(ui::Node& slot, ui::Tweener& tweener, std::function<void()> onClick);

  // The model's authored side for this tile (formats and trigger names), and its player.
  DailyRewardTile MakeModel(int day);
  void BindTrigger(DailyRewardTile& model);
  void Sync(const DailyRewardTile& model);
  void PlayTrigger(const std::string& trigger);

  ui::Node& Slot() const { return slot_; }
  ui::Node* textDay() const { return textDay_.Get(); }
  ui::Node* imageReward() const { return imageReward_.Get(); }
  ui::Node* imageClaimed() const { return imageClaimed_.Get(); }
  ui::Button* buttonClaim() const { return button_; }
  RewardDayState ShownState() const { return shownState_; }

 private:
  ui::Node& slot_;
  ui::Tweener& tweener_;
  ui::Node* card_ = nullptr;
  ui::Button* button_ = nullptr;
  ui::NodeHandle textDay_, textReward_, textRewardCount_, textRewardName_, imageReward_, imageClaimed_;
  RewardDayState shownState_ = RewardDayState::Unavailable;
};
