/*
 * Counts down to the next gift and stores the instant the countdown is measured from, not the time
 * left, so time spent outside the app counts too. LoadTimer turns that instant into a timer after
 * a start or a resume, Step runs the timer down, and CheckReadiness either announces the gift or
 * stores the instant again. ClaimReward starts the next round.
 */
#include "rewards/TimedRewards.h"

#include <fmt/format.h>

#include <utility>

#include "platform/IPreferenceStore.h"
#include "platform/Log.h"

TimedRewards::TimedRewards(const IClock& clock, IPreferenceStore& prefs, std::vector<RewardEntry> rewards,
                                         float maxTime, bool isRewardRandom, Settings settings)
    : RewardClock(clock, settings),
      maxTime(maxTime),
      isRewardRandom(isRewardRandom),
      rewards(std::move(rewards)),
      prefs_(prefs) {}

TimedRewards::TimedRewards(const IClock& clock, IPreferenceStore& prefs,
                                         const catalog::TimedRewardSettings& authored, Settings settings)
    : TimedRewards(clock, prefs, authored.rewards, authored.maxTime, authored.isRewardRandom, settings) {}

void TimedRewards::Start() {
  StartClock([this] {
    if (ConnectionError()) {
      onInitialize.Invoke(true, ErrorMessage());
      return;
    }
    // The timer is loaded before the callback, so listeners can already read it. Readiness comes
    // last, so they hear of the start before they hear of a gift.
    LoadTimer();
    onInitialize.Invoke(false, std::string());
    CheckReadiness();
  });
}

void TimedRewards::OnApplicationPause(bool paused) {
  HandlePause(paused, [this] {
    if (!IsInitialized()) return;
    // The clock may have jumped while the app was away, so the timer is worked out again from the
    // stored instant.
    LoadTimer();
    CheckReadiness();
  });
}

void TimedRewards::Step(float unscaledSeconds) {
  if (IsDuplicate()) return;
  AdvanceClock(unscaledSeconds);
  // A gift that is ready stops the countdown while the clock runs on; without this check
  // onCanClaim would fire every frame.
  if (!IsInitialized() || canClaim) return;
  timer -= FromSeconds(unscaledSeconds);
  CheckReadiness();
}

void TimedRewards::LoadTimer() {
  const std::string stored = prefs_.GetString(SuffixedKey(TIMED_REWARDS_TIME), "");
  // No stored instant means no gift was taken yet, so the first one is ready at once.
  if (stored.empty()) {
    timer = RewardDuration(0);
    return;
  }
  auto parsed = DateTime::ParseRoundTrip(stored);
  if (!parsed) {
    // An unreadable instant must not lock the gift away for good: it is ready.
    Log::Error("[TimedRewards_TOLVEN] The stored last gift time cannot be read: {}", stored);
    timer = RewardDuration(0);
    return;
  }
  lastRewardTime = *parsed;
  // Last gift minus now, plus the full wait: taken 3000 s ago with maxTime 3600 gives -3000 + 3600
  // = 600 s left. Zero or less means ready.
  timer = Between(lastRewardTime, CurrentTime()) + MaxDuration();
}

void TimedRewards::CheckReadiness() {
  if (timer <= RewardDuration(0)) {
    canClaim = true;
    onCanClaim.Invoke();
    return;
  }
  // The clock rises and the timer falls by the same span, so this instant stays put during a
  // countdown: with 600 s of 3600 left it lies 3000 s back.
  prefs_.SetString(SuffixedKey(TIMED_REWARDS_TIME), LastGiftInstant().ToRoundTripString());
}

// The caller checks canClaim first; the index is passed on to the listeners, and GetReward checks
// it when they look the reward up.
void TimedRewards::ClaimReward(int rewardIdx) {
  if (IsDuplicate()) return;
  if (!IsInitialized()) {
    Log::Warning("[TimedRewards_TOLVEN] The reward clock has not started; nothing is claimed.");
    return;
  }
  timer = MaxDuration();
  canClaim = false;
  // Stored with the new timer, i.e. the claim moment itself: the claim flushes the store,
  // and an instant from before the countdown would make the gift ready again after a
  // restart that comes before the next frame.
  prefs_.SetString(SuffixedKey(TIMED_REWARDS_TIME), LastGiftInstant().ToRoundTripString());
  onClaimPrize.Invoke(rewardIdx);
}

const RewardEntry* TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) {
    Log::Error("[TimedRewards_TOLVEN] There is no reward {}; the list has {}.", index, rewards.size());
    return nullptr;
  }
  return &rewards[static_cast<size_t>(index)];
}

std::string TimedRewards::GetFormattedTime() const {
  return CountdownText(timer);
}

// Makes the gift ready now. With the key gone, a later load finds it ready as well.
void TimedRewards::Reset() {
  if (IsDuplicate()) return;
  prefs_.DeleteKey(SuffixedKey(TIMED_REWARDS_TIME));
  canClaim = true;
  timer = RewardDuration(0);
  onCanClaim.Invoke();
}
