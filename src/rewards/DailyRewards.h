#pragma once
// The daily reward logic: which day of the strip can be claimed, claiming, and the
// persistence of the last claim in the protected preference store.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "rewards/RewardCallback.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardEntry.h"

class IPreferenceStore;

class DailyRewards : public RewardClock {
 public:
  static constexpr const char* LAST_REWARD = "LastReward";
  static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
  static constexpr const char* DEBUG_TIME = "DebugTime";
  static constexpr const char* FMT = "O";

  DailyRewards(const IClock& clock, IPreferenceStore& prefs, std::vector<RewardEntry> rewards,
                      Settings settings = {});
  // The authored strip of content/catalog.json.
  DailyRewards(const IClock& clock, IPreferenceStore& prefs, const catalog::DailyRewardSettings& authored,
                      Settings settings = {});

  // Starts the clock; once it has started: the stored offset, CheckRewards and the
  // initialise callback (or the callback with the connection error).
  void Start();
  void OnApplicationPause(bool paused);

  void CheckRewards();
  void ClaimPrize();
  // Left until the next reward; zero or negative means claimable.
  RewardDuration GetTimeDifference() const;
  // rewards[day - 1]; null (and an error line) for a day outside the strip.
  const RewardEntry* GetReward(int day) const;
  void ResetFirst();
  void Reset();

  int DayCount() const { return static_cast<int>(rewards.size()); }

  std::vector<RewardEntry> rewards;
  DateTime lastRewardTime;
  int availableReward = 0;
  int lastReward = 0;
  RewardCallback<int> onClaimPrize;
  // Added to the clock wherever this class reads it; stored in whole hours.
  RewardDuration debugTime{0};

 private:
  DateTime OffsetNow() const { return CurrentTime().AddTicks(debugTime.count()); }
  int32_t DebugHours() const;
  void StoreClaim(int day);

  IPreferenceStore& prefs_;
};
