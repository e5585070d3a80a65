#pragma once
// One day tile of the daily strip, without its view: the texts it shows, which of its
// pictures are visible and the animation triggers it plays. The screen binds the fields.
#include <functional>
#include <optional>
#include <string>

#include "rewards/RewardEntry.h"

enum class RewardDayState : int { Available = 0, Unavailable = 1, Claimed = 2 };

class DailyRewardTile {
 public:
  DailyRewardTile() = default;
  explicit DailyRewardTile(int day) : day(day) {}

  // The texts and the reward picture from the day and the reward.
  void Initialise();
  // Pictures and trigger of the current state; only a tile with a claim button refreshes.
  void Refresh();
  // The tile's own claim button was pressed.
  void OnClickButton();

  // Authored
  int day = 1;
  std::string dayFormat = "{0}";
  std::string rewardFormat = "{0}<br>{1}";
  std::string strTriggerClickUP, strTriggerClaimed, strTriggerAvailable, strTriggerUnAvailable;
  bool hasClaimButton = true;
  bool hasImageReward = true;
  bool hasImageClaimed = true;

  std::optional<RewardEntry> reward;
  RewardDayState state = RewardDayState::Unavailable;

  // Bound by the view
  std::string textDay, textReward, textRewardCount, textRewardName;
  std::string imageRewardPicture;
  bool imageRewardShown = true;
  bool imageClaimedShown = false;
  // animatorEffect: plays a trigger by name (never called with an empty name).
  std::function<void(const std::string&)> playTrigger;

 private:
  void Play(const std::string& trigger) const;
};
