/*
 * Shows the daily rewards as a row of tiles and pays out the day that is claimed. Start subscribes
 * to DailyRewards and gives the tiles their rewards; once initialisation succeeds, Step advances
 * the clock and the countdown. UpdateUI derives each tile's state from DailyRewards, and
 * readyToClaim, set from those states, pauses the countdown while a prize waits. Claims go to
 * DailyRewards, and OnClaimPrize, called back through onClaimPrize, hands the reward to the hooks.
 */
#include "rewards/DailyRewardStrip.h"

#include <chrono>
#include <utility>

#include "platform/Log.h"

namespace {
constexpr const char* kZeroTime = "00:00:00";
}

DailyRewardStrip::DailyRewardStrip(DailyRewards& dailyRewards, std::vector<DailyRewardTile> tiles,
                                   RewardHooks hooks)
    : dailyRewardsUI(std::move(tiles)), dailyRewards_(dailyRewards), hooks_(std::move(hooks)) {}

DailyRewardStrip::~DailyRewardStrip() {
  // The handles are only set by Start, so there is nothing to remove before it.
  if (!started_) return;
  dailyRewards_.onClaimPrize.Remove(claimHandle_);
  dailyRewards_.onInitialize.Remove(initHandle_);
}

void DailyRewardStrip::Start() {
  if (started_) return;
  started_ = true;
  claimHandle_ = dailyRewards_.onClaimPrize.Add([this](int day) { OnClaimPrize(day); });
  initHandle_ = dailyRewards_.onInitialize.Add(
      [this](bool error, const std::string& message) { OnInitialize(error, message); });
  for (auto& tile : dailyRewardsUI) {
    if (tile.day >= 1 && tile.day <= dailyRewards_.DayCount()) tile.reward = *dailyRewards_.GetReward(tile.day);
    else Log::Warning("[DailyRewardStrip] Tile of day {} has no reward; the strip has {} days.", tile.day, dailyRewards_.DayCount());
    tile.Initialise();
  }
  UpdateUI(0);
  // Initialisation may have ended before this subscription existed, so its outcome is replayed. If
  // the event comes again, OnInitialize ignores it once running.
  if (dailyRewards_.HasStarted()) OnInitialize(dailyRewards_.ConnectionError(), dailyRewards_.ErrorMessage());
}

void DailyRewardStrip::Step(float unscaledSeconds) {
  if (!running_) return;
  dailyRewards_.AdvanceClock(unscaledSeconds);
  CheckTimeDifference();
}

// fakeReward shifts the picture without claiming. With lastReward 2 and availableReward 3, a shift
// of 0 shows days 1 and 2 claimed and day 3 available; a shift of 1 shows day 3 claimed and day 4
// available.
void DailyRewardStrip::UpdateUI(int fakeReward) {
  dailyRewards_.CheckRewards();
  bool anyAvailable = false;
  for (auto& tile : dailyRewardsUI) {
    // Tested first, because the available day also lies after lastReward and would otherwise count
    // as unavailable.
    if (tile.day == dailyRewards_.availableReward + fakeReward) tile.state = RewardDayState::Available;
    else if (tile.day > dailyRewards_.lastReward + fakeReward) tile.state = RewardDayState::Unavailable;
    else tile.state = RewardDayState::Claimed;
    tile.Refresh();
    anyAvailable = anyAvailable || tile.state == RewardDayState::Available;
  }
  if (anyAvailable) textTimeDue = kZeroTime;
  SetReadyToClaim(anyAvailable);
}

void DailyRewardStrip::OnClickClaimPrize() {
  dailyRewards_.ClaimPrize();
  SetReadyToClaim(false);
  UpdateUI(0);
}

void DailyRewardStrip::OnClickTimeClaim() {
  dailyRewards_.debugTime += std::chrono::hours(24);
  // CheckRewards, run inside UpdateUI, must see the shifted time before the claim is made.
  UpdateUI(0);
  OnClickClaimPrize();
}

void DailyRewardStrip::OnClickFakeClaimPrize() {
  const int available = dailyRewards_.availableReward;
  if (available <= 0) return;
  Log::Info("OnClickFakeClaimPrize {}", available);
  // The last day has no following tile to preview, so it is claimed for real.
  if (available < dailyRewards_.DayCount()) UpdateUI(1);
  else OnClickClaimPrize();
}

void DailyRewardStrip::OnClickTile(size_t index) {
  if (index >= dailyRewardsUI.size()) return;
  dailyRewardsUI[index].OnClickButton();
  // A tap on a tile already claimed (or not yet due) is no claim: nothing to say about it.
  if (dailyRewardsUI[index].hasClaimButton && dailyRewardsUI[index].state == RewardDayState::Available)
    OnClickClaimPrize();
}

void DailyRewardStrip::SetReadyToClaim(bool flag) {
  readyToClaim = flag;
  if (hooks_.setScreenReadyToClaim) hooks_.setScreenReadyToClaim(flag);
}

void DailyRewardStrip::OnRewardShowing() {
  UpdateUI(0);
  CheckTimeDifference();
}

void DailyRewardStrip::CheckTimeDifference() {
  if (readyToClaim) return;
  // Without the clock's time there is nothing to count down to.
  if (!dailyRewards_.IsInitialized()) return;
  const RewardDuration left = dailyRewards_.GetTimeDifference();
  if (left <= RewardDuration(0)) {
    // Only provisional: UpdateUI sets the flag again from the tiles. If none is available it falls
    // back to false, and the next Step checks again.
    SetReadyToClaim(true);
    UpdateUI(0);
    textTimeDue = kZeroTime;
  } else {
    // A wait of more than a day shows its days, as the timed gift does.
    textTimeDue = RewardClock::CountdownText(left);
  }
}

void DailyRewardStrip::OnClaimPrize(int day) {
  const RewardEntry* entry = dailyRewards_.GetReward(day);
  if (!entry) return;
  Log::Info(" OnClaimPrize Day : {} {} {}", day, entry->unit, entry->amount);
  // Progress is recorded for any day that has an entry, before the kind of reward is looked at.
  // The day number itself is stored, not an increment.
  if (hooks_.setPlayCount) hooks_.setPlayCount(catalog::PlayCountType::DailyCheck, "MaxDaily", day);
  if (hooks_.checkAchievement) hooks_.checkAchievement(catalog::AchievementInfo::AchievementType::DailyCheck);

  if (entry->unit == RewardUnit::kCoins) {
    if (hooks_.addCoins) hooks_.addCoins(entry->amount);
    return;
  }
  const catalog::CharInfo* given = nullptr;
  if (entry->unit == RewardUnit::kChar) {
    if (hooks_.getRandomLockChar) given = hooks_.getRandomLockChar();
  } else if (entry->unit == RewardUnit::kDailyChar) {
    if (hooks_.getRandomLockDailyChar) given = hooks_.getRandomLockDailyChar();
  } else {
    // An unknown unit ends here, so the notice below is kept for character rewards that yielded no
    // character.
    return;
  }
  if (!given) {
    if (hooks_.showNoticePopup) hooks_.showNoticePopup();
  } else if (hooks_.showNewAvatarPopup) {
    hooks_.showNewAvatarPopup(*given);
  }
}

void DailyRewardStrip::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  // After an error the strip stays stopped, but a later successful initialisation can still start
  // it.
  if (error || running_) return;
  UpdateUI(0);
  CheckTimeDifference();
  running_ = true;
}

void DailyRewardStrip::OnClickAdvanceDay() {
  dailyRewards_.debugTime += std::chrono::hours(24);
  UpdateUI(0);
}

void DailyRewardStrip::OnClickAdvanceHour() {
  dailyRewards_.debugTime += std::chrono::hours(1);
  UpdateUI(0);
}

void DailyRewardStrip::OnClickReset() {
  dailyRewards_.debugTime = RewardDuration(0);
  dailyRewards_.ResetFirst();
  dailyRewards_.lastRewardTime = DateTime::MinValue();
  // With the flag cleared, CheckTimeDifference no longer returns early, so the next Step can
  // resume the countdown.
  SetReadyToClaim(false);
}
