#pragma once
// The daily strip's behaviour for the daily mode screen: fills the day tiles from the
// reward logic, runs the countdown to the next reward, claims and pays a day. The screen
// binds the tiles, the countdown text and the buttons to these members.
#include <string>
#include <vector>

#include "rewards/DailyRewardTile.h"
#include "rewards/DailyRewards.h"
#include "rewards/RewardHooks.h"

class DailyRewardStrip {
 public:
  DailyRewardStrip(DailyRewards& dailyRewards, std::vector<DailyRewardTile> tiles, RewardHooks hooks);
  ~DailyRewardStrip();
  DailyRewardStrip(const DailyRewardStrip&) = delete;
  DailyRewardStrip& operator=(const DailyRewardStrip&) = delete;

  // Subscribes to the reward logic, gives every tile its reward and shows the strip.
  // When the reward logic has already started, its result is taken over at once.
  void Start();
  // The per-frame loop OnInitialize starts: the clock advances and the countdown updates.
  void Step(float unscaledSeconds);
  bool IsCountdownRunning() const { return running_; }

  void UpdateUI(int fakeReward);
  void OnClickClaimPrize();
  void OnClickTimeClaim();
  void OnClickFakeClaimPrize();
  // A tile's own claim button: its trigger, then the claim.
  void OnClickTile(size_t index);
  void SetReadyToClaim(bool flag);
  void OnRewardShowing();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& errorMessage);

  // Test controls
  void OnClickAdvanceDay();
  void OnClickAdvanceHour();
  void OnClickReset();

  std::vector<DailyRewardTile> dailyRewardsUI;
  std::string textTimeDue;
  bool readyToClaim = false;

 private:
  DailyRewards& dailyRewards_;
  RewardHooks hooks_;
  bool started_ = false;
  bool running_ = false;
  int claimHandle_ = 0;
  int initHandle_ = 0;
};
