/*
 * Plays a timed gift through as a player meets it: ready, taken, counted down, left and come back
 * to. Start sets the readiness from the stored claim instant, a press on the button claims and
 * pays through the hooks, and Step on the button moves the countdown and refreshes the texts. A
 * restart measures from the instant in the store, so Launch rebuilds both objects on the same
 * clock and store. Step does not move the manual clock, and a move of that clock is noticed on a
 * resume or a new launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "platform/Log.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "rewards/TestTimeSource.h"
#include "rewards/TimedRewardButton.h"
#include "rewards/TimedRewards.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The timed reward and its button as a screen holds them; rebuilt on the same clock and
// store to model a restart of the app.
template <typename Store>
class TimedFixture : public ::testing::Test {
 protected:
  // The old button goes first because it was built on a reference to the old reward object. The
  // rewards, maxTime and isRandom are read here, so a test must set them before the call.
  void Launch(RewardClock::Settings settings = {}) {
    button.reset();
    timed.reset();
    timed = std::make_unique<TimedRewards>(clock, prefs, rewards, maxTime, isRandom, settings);
    button = std::make_unique<TimedRewardButton>(*timed, prefs, record.Hooks(), TimedRewardButton::Layout{2, true});
    button->Start();
    timed->Start();
  }
  void AwayFor(double secondsAway) {
    // No frame runs between pause and resume, so the time away can reach the countdown only
    // through the resume.
    timed->OnApplicationPause(true);
    clock.Advance(secondsAway);
    timed->OnApplicationPause(false);
  }
  std::string Text() const { return button->textInfos.at(0); }

  // The clock, store and record are declared ahead of the two pointers and so outlive what these
  // own; the hooks write into record.
  ManualClock clock{*DateTime::FromUtcParts(2026, 3, 1, 12, 0, 0), -300};
  Store prefs;
  std::vector<RewardEntry> rewards{{"Coins", 30, "reward/coins"}};
  float maxTime = 3600.0f;
  bool isRandom = false;
  HookRecord record;
  std::unique_ptr<TimedRewards> timed;
  std::unique_ptr<TimedRewardButton> button;
};

using TimedRewardsTest = TimedFixture<MemoryPreferenceStore>;

TEST_F(TimedRewardsTest, FirstStartIsReadyAndTakingItPaysAndCountsDown) {
  Log::Capture cap;
  Launch();
  EXPECT_TRUE(timed->IsCanClaim());
  EXPECT_TRUE(cap.Contains("OnCanClaimTimedRewards"));
  EXPECT_TRUE(button->buttonInteractable);
  EXPECT_TRUE(button->claimImageShown);
  EXPECT_TRUE(button->claimActivesShown);
  EXPECT_FALSE(button->claimInactivesShown);
  EXPECT_EQ(button->textReward, "30");

  button->OnClickTimedRewards();
  EXPECT_TRUE(cap.Contains("TimedRewards"));
  EXPECT_TRUE(cap.Contains("OnClaimPrizeTimedRewards Coins 30"));
  // 500 is the record's opening balance and 530 the balance after the reward of 30.
  EXPECT_EQ(record.transfers, (std::vector<std::tuple<int, int, int, int>>{{0, 30, 500, 530}}));
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{30});
  EXPECT_EQ(prefs.GetInt("PWordSearchRewardCount"), 30);
  EXPECT_GE(prefs.flushCount, 1);
  EXPECT_EQ(record.notifications, std::vector<double>{3600.0});
  EXPECT_FALSE(timed->IsCanClaim());
  EXPECT_FALSE(button->buttonInteractable);
  EXPECT_FALSE(button->claimImageShown);
  EXPECT_FALSE(button->claimActivesShown);
  EXPECT_TRUE(button->claimInactivesShown);

  button->Step(0.0f);
  EXPECT_EQ(Text(), "01:00:00");
  EXPECT_EQ(button->textInfos.at(1), "01:00:00");
  button->Step(1.0f);
  EXPECT_EQ(Text(), "00:59:59");
}

TEST_F(TimedRewardsTest, CountdownStoresTheSameInstantEveryFrame) {
  Launch();
  const std::string claimedAt = clock.NowLocal().ToRoundTripString();
  button->OnClickTimedRewards();
  EXPECT_EQ(prefs.GetString("TimedRewardsTime"), claimedAt);
  // Frames of a length that is no whole number of ticks still leave the instant in place.
  for (int i = 0; i < 600; ++i) {
    // A sixtieth of a second is about 166,666.67 ticks. If the timer and the running time rounded
    // it differently, an instant worked out from both would creep from frame to frame.
    button->Step(1.0f / 60.0f);
    ASSERT_EQ(prefs.GetString("TimedRewardsTime"), claimedAt) << "frame " << i;
  }
  // Setting the timer shortens the wait: 90 s less 60 leaves 30, and the next 30 reach exactly
  // zero, which already counts as ready.
  timed->timer = seconds(90);
  button->Step(60.0f);
  EXPECT_FALSE(timed->IsCanClaim());
  EXPECT_EQ(Text(), "00:00:30");
  button->Step(30.0f);
  EXPECT_TRUE(timed->IsCanClaim());
  EXPECT_TRUE(button->buttonInteractable);
  // At zero the texts keep their last value.
  EXPECT_EQ(Text(), "00:00:30");
}

TEST_F(TimedRewardsTest, FortyMinutesAwayLeavesTwentyMinutes) {
  Launch();
  button->OnClickTimedRewards();
  button->Step(0.5f);
  clock.Advance(40 * 60.0);
  // The hour's wait less 40 minutes of device time leaves 20, worked out from the stored instant,
  // since the old objects and their timer are gone.
  Launch();
  button->Step(0.0f);
  EXPECT_EQ(Text(), "00:20:00");
  EXPECT_FALSE(button->buttonInteractable);
}

TEST_F(TimedRewardsTest, ClockForwardOnResumeMakesItReady) {
  Launch();
  button->OnClickTimedRewards();
  button->Step(1.0f);
  AwayFor(2 * 3600.0);
  EXPECT_TRUE(timed->IsCanClaim());
  EXPECT_TRUE(button->buttonInteractable);
}

TEST_F(TimedRewardsTest, TwoDayMaxTimeShowsDays) {
  maxTime = 2 * 24 * 3600.0f;
  Launch();
  button->OnClickTimedRewards();
  button->Step(1.0f);
  // Two days less one second is one whole day and 23:59:59, while the notification was set at the
  // claim with the full 172,800 s.
  EXPECT_EQ(Text(), "01 days 23:59:59");
  EXPECT_EQ(record.notifications, std::vector<double>{172800.0});
}

TEST_F(TimedRewardsTest, FormattedTime) {
  Launch();
  struct Case {
    RewardDuration timer;
    const char* text;
  };
  const Case cases[] = {
      {hours(1), "01:00:00"},
      {seconds(59) + RewardDuration(5'000'000), "00:01:00"},  // a part of a second counts whole
      {hours(24) - seconds(1), "23:59:59"},
      {hours(26) + std::chrono::minutes(3) + seconds(4), "01 days 02:03:04"},
      {hours(24 * 12), "12 days 00:00:00"},
  };
  for (const auto& c : cases) {
    timed->timer = c.timer;
    EXPECT_EQ(timed->GetFormattedTime(), c.text);
  }
}

TEST_F(TimedRewardsTest, ThreeRewardsNotRandomPayNothing) {
  rewards = {{"Coins", 10, ""}, {"Coins", 20, ""}, {"Coins", 30, ""}};
  Launch();
  ASSERT_TRUE(button->buttonInteractable);
  EXPECT_EQ(button->textReward, "");  // several rewards: no amount shown
  Log::Capture cap;
  // With several rewards and no draw the press switches the button off but claims nothing, so the
  // reward stays ready and the next resume switches the button on again.
  button->OnClickTimedRewards();
  EXPECT_FALSE(button->buttonInteractable);
  EXPECT_FALSE(cap.ContainsPrefix("OnClaimPrizeTimedRewards"));
  EXPECT_TRUE(record.addedCoins.empty());
  EXPECT_TRUE(record.notifications.empty());
  EXPECT_FALSE(prefs.HasKey("PWordSearchRewardCount"));
  EXPECT_TRUE(timed->IsCanClaim());
  AwayFor(1.0);
  EXPECT_TRUE(button->buttonInteractable);
}

TEST_F(TimedRewardsTest, RandomRewardUsesTheDrawnIndex) {
  rewards = {{"Coins", 10, ""}, {"Coins", 20, ""}, {"Coins", 30, ""}};
  isRandom = true;
  // randomRange in the record ignores its bounds and returns this index, which picks the third
  // reward, 30.
  record.nextRandom = 2;
  Launch();
  button->OnClickTimedRewards();
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{30});
}

TEST_F(TimedRewardsTest, NonCoinRewardStillCountsAndSchedules) {
  rewards = {{"Char", 5, ""}};
  // The count is added to, not replaced: 12 and 5 make 17, although a reward that is not coins
  // brings no coins.
  prefs.SetInt("PWordSearchRewardCount", 12);
  Launch();
  button->OnClickTimedRewards();
  EXPECT_TRUE(record.addedCoins.empty());
  EXPECT_TRUE(record.transfers.empty());
  EXPECT_EQ(prefs.GetInt("PWordSearchRewardCount"), 17);
  EXPECT_EQ(record.notifications, std::vector<double>{3600.0});
}

TEST_F(TimedRewardsTest, PressWhileNotReadyPaysNothing) {
  Launch();
  button->OnClickTimedRewards();
  button->buttonInteractable = true;  // a button left active by mistake
  Log::Capture cap;
  button->OnClickTimedRewards();
  EXPECT_TRUE(cap.Contains("OnClaimPrizeTimedRewards false "));
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{30});
  EXPECT_FALSE(button->buttonInteractable);
}

TEST_F(TimedRewardsTest, ResetMakesItReady) {
  Launch();
  button->OnClickTimedRewards();
  timed->Reset();
  EXPECT_FALSE(prefs.HasKey("TimedRewardsTime"));
  EXPECT_TRUE(timed->IsCanClaim());
  EXPECT_EQ(timed->timer, RewardDuration(0));
  EXPECT_TRUE(button->buttonInteractable);
}

TEST_F(TimedRewardsTest, UnreadableStoredInstantIsReady) {
  // This lacks the round-trip form in which the claim instant is written; a text that cannot be
  // read counts as no claim at all.
  prefs.SetString("TimedRewardsTime", "2026-03-01 12:00");
  Log::Capture cap;
  Launch();
  EXPECT_TRUE(cap.Contains("[TimedRewards_TOLVEN] The stored last gift time cannot be read: 2026-03-01 12:00"));
  EXPECT_TRUE(timed->IsCanClaim());
}

TEST_F(TimedRewardsTest, InstanceNumberSuffixesTheKey) {
  Launch({.instanceNumber = 3});
  button->OnClickTimedRewards();
  EXPECT_TRUE(prefs.HasKey("TimedRewardsTime_3"));
  EXPECT_FALSE(prefs.HasKey("TimedRewardsTime"));
}

TEST_F(TimedRewardsTest, UnreachableTimeServiceLeavesTheButtonOff) {
  TestTimeSource service(clock);
  service.failAlways = true;
  bool error = false;
  timed = std::make_unique<TimedRewards>(clock, prefs, rewards, maxTime, false,
                                                RewardClock::Settings{.instanceNumber = 0, .timeService = &service});
  // The handler is in place before the logic starts, because the failing service answers inside
  // Start and the handler would miss the error otherwise.
  timed->onInitialize.Add([&](bool e, const std::string&) { error = e; });
  button = std::make_unique<TimedRewardButton>(*timed, prefs, record.Hooks(), TimedRewardButton::Layout{});
  button->Start();
  timed->Start();
  EXPECT_TRUE(error);
  EXPECT_FALSE(button->IsLoopRunning());
  EXPECT_FALSE(button->buttonInteractable);
  EXPECT_FALSE(timed->IsCanClaim());
  button->Step(10.0f);
  EXPECT_EQ(Text(), "");
}

TEST_F(TimedRewardsTest, ButtonStartedAfterTheLogicTakesItsReadiness) {
  timed = std::make_unique<TimedRewards>(clock, prefs, rewards);
  timed->Start();
  button = std::make_unique<TimedRewardButton>(*timed, prefs, record.Hooks(), TimedRewardButton::Layout{});
  // The readiness was announced before the button existed, so its Start has to take the current
  // state from the logic.
  button->Start();
  EXPECT_TRUE(button->IsLoopRunning());
  EXPECT_TRUE(button->buttonInteractable);
}

using TimedRewardsCrashTest = TimedFixture<FlushTrackingStore>;

// The claim flushes the store; what it flushed must already be the claim instant, or an
// app killed before the next frame offers the gift again on its next start.
TEST_F(TimedRewardsCrashTest, ClaimSurvivesAKillBeforeTheNextFrame) {
  Launch();
  button->OnClickTimedRewards();
  AwayFor(5 * 3600.0);  // ready for hours: the timer is far below zero when taken
  ASSERT_TRUE(button->buttonInteractable);
  button->OnClickTimedRewards();
  ASSERT_EQ(record.addedCoins.size(), 2u);
  // Goes back to what the second claim flushed. The clock has not moved since, so the new claim
  // instant leaves the full hour, while the older one would make the gift ready.
  prefs.LosePending();
  Launch();
  EXPECT_FALSE(timed->IsCanClaim());
  button->Step(0.0f);
  EXPECT_EQ(Text(), "01:00:00");
}

}  // namespace
