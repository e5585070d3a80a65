#include "rewards/DailyRewards.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/IPreferenceStore.h"
#include "platform/Log.h"

DailyRewards::DailyRewards(const IClock& clock, IPreferenceStore& prefs, std::vector<RewardEntry> rewards,
                                         Settings settings)
    : RewardClock(clock, settings), rewards(std::move(rewards)), prefs_(prefs) {}

DailyRewards::DailyRewards(const IClock& clock, IPreferenceStore& prefs,
                                         const catalog::DailyRewardSettings& authored, Settings settings)
    : DailyRewards(clock, prefs, authored.rewards, settings) {}

void DailyRewards::Start() {
  StartClock([this] {
    if (ConnectionError()) {
      onInitialize.Invoke(true, ErrorMessage());
      return;
    }
    debugTime = std::chrono::hours(prefs_.GetInt(SuffixedKey(DEBUG_TIME), 0));
    CheckRewards();
    onInitialize.Invoke(false, std::string());
  });
}

void DailyRewards::OnApplicationPause(bool paused) {
  HandlePause(paused, [this] { CheckRewards(); });
}

void DailyRewards::CheckRewards() {
  if (IsDuplicate()) return;
  const std::string lastClaim = prefs_.GetString(SuffixedKey(LAST_REWARD_TIME), "");
  lastReward = prefs_.GetInt(SuffixedKey(LAST_REWARD), 0);
  if (lastReward < 0) lastReward = 0;

  // Until the clock has its time nothing can be claimed; the strip shows the claimed days.
  if (!IsInitialized()) {
    availableReward = 0;
    return;
  }
  if (lastClaim.empty()) {
    availableReward = 1;
    return;
  }
  auto parsed = DateTime::ParseRoundTrip(lastClaim);
  if (!parsed) {
    // An unreadable claim time starts the strip over rather than blocking it for good.
    Log::Error("[DailyRewards_TOLVEN] The stored last claim time cannot be read: {}", lastClaim);
    availableReward = 1;
    lastReward = 0;
    return;
  }
  lastRewardTime = *parsed;

  const int64_t diffTicks = Between(OffsetNow(), lastRewardTime).count();
  Log::Info("ID {} Last claim was {} hours ago.", InstanceNumber(), diffTicks / DateTime::kTicksPerHour);

  // A clock set back counts like one set forward.
  const int64_t days = std::llabs(diffTicks) / DateTime::kTicksPerDay;
  // ">=": a strip that became shorter than the stored day wraps instead of running past its end.
  const bool endOfStrip = lastReward >= DayCount();
  if (days == 0) {
    availableReward = 0;
    if (endOfStrip) lastReward = 0;
  } else if (days == 1) {
    if (endOfStrip) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
      Log::Info("ID {} Player can claim prize {}", InstanceNumber(), availableReward);
    }
  } else {
    availableReward = 1;
    lastReward = 0;
    Log::Info("ID {} Prize reset ", InstanceNumber());
  }
}

void DailyRewards::ClaimPrize() {
  if (IsDuplicate()) return;
  if (!IsInitialized()) {
    Log::Warning("[DailyRewards_TOLVEN] The reward clock has not started; nothing is claimed.");
    return;
  }
  if (availableReward < 1) {
    if (availableReward == 0) Log::Error("Error! The player is trying to claim the same reward twice.");
    CheckRewards();
    return;
  }
  const RewardEntry* entry = GetReward(availableReward);
  if (!entry) {
    CheckRewards();
    return;
  }
  const int day = availableReward;
  const std::string entryText = ToString(*entry);
  // The claim is recorded before it is paid: the payment saves the game, and that save
  // writes the claim with the coins, so a restart neither offers the day again nor
  // loses what it paid.
  StoreClaim(day);
  onClaimPrize.Invoke(day);
  Log::Info("ID {} Reward [{}] Claimed!", InstanceNumber(), entryText);
  // A reward that saved nothing (no hook) still has its claim written.
  if (!prefs_.Flush()) Log::Warning("[DailyRewards_TOLVEN] The claim could not be written yet; it stays pending.");
  CheckRewards();
}

void DailyRewards::StoreClaim(int day) {
  prefs_.SetInt(SuffixedKey(LAST_REWARD), day);
  prefs_.SetString(SuffixedKey(LAST_REWARD_TIME), OffsetNow().ToRoundTripString());
  prefs_.SetInt(SuffixedKey(DEBUG_TIME), DebugHours());
}

RewardDuration DailyRewards::GetTimeDifference() const {
  return Between(lastRewardTime, CurrentTime()) - debugTime + std::chrono::hours(24);
}

const RewardEntry* DailyRewards::GetReward(int day) const {
  if (day < 1 || day > DayCount()) {
    Log::Error("[DailyRewards_TOLVEN] There is no reward for day {}; the strip has {} days.", day, DayCount());
    return nullptr;
  }
  return &rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::ResetFirst() {
  if (IsDuplicate()) return;
  if (!IsInitialized()) {
    Log::Warning("[DailyRewards_TOLVEN] The reward clock has not started; nothing is reset.");
    return;
  }
  prefs_.SetInt(SuffixedKey(LAST_REWARD), 0);
  prefs_.SetString(SuffixedKey(LAST_REWARD_TIME), OffsetNow().ToRoundTripString());
  prefs_.SetInt(SuffixedKey(DEBUG_TIME), DebugHours());
}

void DailyRewards::Reset() {
  if (IsDuplicate()) return;
  prefs_.DeleteKey(SuffixedKey(LAST_REWARD));
}

int32_t DailyRewards::DebugHours() const {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count());
}
