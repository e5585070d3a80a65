/*
 * Turns the timed reward's callbacks into view flags and texts, and a press into a paid gift.
 * Start subscribes and takes over whatever state was reached before it; from then on Step drives
 * the timed reward, which calls back when the gift is ready. A press goes through ClaimReward,
 * whose callback does the paying, so the claim is stored before any coins are added.
 */
#include "rewards/TimedRewardButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/Balance.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"

TimedRewardButton::TimedRewardButton(TimedRewards& timedRewards, IPreferenceStore& prefs, RewardHooks hooks,
                                     Layout layout)
    : textInfos(static_cast<size_t>(std::max(0, layout.textInfoCount))),
      timedRewards_(timedRewards),
      prefs_(prefs),
      hooks_(std::move(hooks)) {
  if (layout.hasTextReward) textReward.emplace();
}

TimedRewardButton::~TimedRewardButton() {
  // Without Start there are no subscriptions to take back. The timed reward must outlive this
  // button, because the handles are returned to it here.
  if (!started_) return;
  timedRewards_.onInitialize.Remove(initHandle_);
  timedRewards_.onCanClaim.Remove(canClaimHandle_);
  timedRewards_.onClaimPrize.Remove(claimHandle_);
}

void TimedRewardButton::Start() {
  if (started_) return;
  started_ = true;
  initHandle_ = timedRewards_.onInitialize.Add(
      [this](bool error, const std::string& message) { OnInitialize(error, message); });
  canClaimHandle_ = timedRewards_.onCanClaim.Add([this] { OnCanClaimTimedRewards(); });
  claimHandle_ = timedRewards_.onClaimPrize.Add([this](int index) { OnClaimPrizeTimedRewards(index); });
  ShowReady(false);
  if (timedRewards_.HasStarted()) {
    OnInitialize(timedRewards_.ConnectionError(), timedRewards_.ErrorMessage());
    // A gift that became ready before the subscription has already sent its callback, so the ready
    // state is replayed here.
    if (timedRewards_.IsCanClaim()) OnCanClaimTimedRewards();
  }
}

void TimedRewardButton::Step(float unscaledSeconds) {
  if (!running_) return;
  // The timed reward steps first, so the texts show this frame's time.
  timedRewards_.Step(unscaledSeconds);
  UpdateTextInfo();
}

void TimedRewardButton::ShowReady(bool ready) {
  buttonInteractable = ready;
  claimImageShown = ready;
  claimActivesShown = ready;
  claimInactivesShown = !ready;
}

void TimedRewardButton::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  if (error) return;
  running_ = true;
}

void TimedRewardButton::UpdateTextInfo() {
  // At zero the labels keep their last text. The countdown rounds up, so that text is at least
  // 00:00:01.
  if (textInfos.empty() || timedRewards_.timer <= RewardDuration(0)) return;
  const std::string text = timedRewards_.GetFormattedTime();
  for (auto& t : textInfos) t = text;
}

void TimedRewardButton::OnCanClaimTimedRewards() {
  Log::Info("OnCanClaimTimedRewards");
  buttonInteractable = true;
  claimImageShown = true;
  // The amount is known in advance just for a list of one; with several rewards the label stays as
  // it was.
  if (textReward && timedRewards_.rewards.size() == 1) *textReward = std::to_string(timedRewards_.rewards[0].amount);
  claimActivesShown = true;
  claimInactivesShown = false;
}

void TimedRewardButton::OnClickTimedRewards() {
  // Switched off before anything else, so a second press finds the button disabled. The next ready
  // callback switches it on again.
  ShowReady(false);
  Log::Info("TimedRewards");
  if (!timedRewards_.IsCanClaim()) {
    Log::Error("OnClaimPrizeTimedRewards false ");
    return;
  }
  const int count = static_cast<int>(timedRewards_.rewards.size());
  if (count == 1) {
    timedRewards_.ClaimReward(0);
  } else if (count > 1 && timedRewards_.isRewardRandom) {
    // The upper bound is exclusive: three rewards give 0 to 2. Without the hook the first reward
    // is taken, and the clamp keeps any result of the hook inside the list.
    const int index = hooks_.randomRange ? hooks_.randomRange(0, count) : 0;
    timedRewards_.ClaimReward(std::clamp(index, 0, count - 1));
  }
}

void TimedRewardButton::OnClaimPrizeTimedRewards(int index) {
  const RewardEntry* entry = timedRewards_.GetReward(index);
  if (!entry) return;
  Log::Info("OnClaimPrizeTimedRewards {} {}", entry->unit, entry->amount);
  // The running total before the coins: paying them saves the game, and that save writes
  // the claim (already stored by the reward clock) and this total with the coins.
  prefs_.SetInt(PREFS_REWARD_COUNT, balance::SaturatingAdd(prefs_.GetInt(PREFS_REWARD_COUNT, 0), entry->amount));
  if (entry->unit == RewardUnit::kCoins) {
    // Read before addCoins, so counter two starts at the old balance: with 250 coins and a gift of
    // 100, counter one runs 0 to 100 and counter two 250 to 350.
    const int32_t coins = hooks_.getCoins ? hooks_.getCoins() : 0;
    if (hooks_.coinTransfer) hooks_.coinTransfer(0, entry->amount, coins, balance::Sum(coins, entry->amount));
    if (hooks_.addCoins) hooks_.addCoins(entry->amount);
  }
  if (!prefs_.Flush()) Log::Warning("[TimedRewardButton] The gift could not be written yet; it stays pending.");
  // The claim has just restarted the countdown, so the next gift is a full maxTime away.
  if (hooks_.scheduleNotification) hooks_.scheduleNotification(timedRewards_.maxTime);
}
