#pragma once
// The timed reward: a gift that becomes ready maxTime seconds after it was last taken.
// The instant of the last gift is kept in the protected preference store.
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "rewards/RewardCallback.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardEntry.h"

class IPreferenceStore;

class TimedRewards : public RewardClock {
 public:
  static constexpr const char* TIMED_REWARDS_TIME = "TimedRewardsTime";
  static constexpr const char* FMT = "O";
  static constexpr float kDefaultMaxTime = 3600.0f;

  TimedRewards(const IClock& clock, IPreferenceStore& prefs, std::vector<RewardEntry> rewards,
                      float maxTime = kDefaultMaxTime, bool isRewardRandom = false, Settings settings = {});
  // The authored gift of content/catalog.json.
  TimedRewards(const IClock& clock, IPreferenceStore& prefs, const catalog::TimedRewardSettings& authored,
                      Settings settings = {});

  // Starts the clock; once it has started: load the timer, the initialise callback, then
  // check readiness (or the callback with the connection error).
  void Start();
  void OnApplicationPause(bool paused);
  // One frame: the clock advances, and a running countdown moves on by the same span.
  void Step(float unscaledSeconds);

  bool IsCanClaim() const { return canClaim; }
  void ClaimReward(int rewardIdx);
  // rewards[index]; null (and an error line) outside the list.
  const RewardEntry* GetReward(int index) const;
  std::string GetFormattedTime() const;
  void Reset();

  float maxTime = kDefaultMaxTime;
  RewardDuration timer{0};
  DateTime lastRewardTime;
  bool canClaim = false;
  bool isRewardRandom = false;
  std::vector<RewardEntry> rewards;
  RewardCallback<> onCanClaim;
  RewardCallback<int> onClaimPrize;

 private:
  void LoadTimer();
  void CheckReadiness();
  RewardDuration MaxDuration() const { return FromSeconds(maxTime); }
  // The moment maxTime is counted from: current time + (timer - maxTime).
  DateTime LastGiftInstant() const { return CurrentTime().AddTicks((timer - MaxDuration()).count()); }

  IPreferenceStore& prefs_;
};
