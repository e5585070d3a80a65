/*
 * Runs the daily reward logic and its strip of day tiles on a manual clock, an in-memory store and
 * recording hooks, and checks what is paid, stored, logged and shown. A click goes from the strip
 * to the logic, and the outcome comes back as tile states and as calls noted in the HookRecord.
 * The next day opens 24 hours after a claim, and from 48 hours the strip starts over at day 1.
 * Time moves in three ways: the clock is advanced, the strip is stepped by frames, or a stored
 * debug offset is added. Relaunching on the same store stands for an app restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "platform/Log.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "rewards/DailyRewardStrip.h"
#include "rewards/DailyRewards.h"
#include "rewards/TestTimeSource.h"

namespace {

using std::chrono::hours;

// The coin amounts all differ, so a recorded payment tells which day was claimed: 20 can only be
// day 2. Days 3 and 6 hand out avatars and add no coins.
const std::vector<RewardEntry> kWeek{
    {"Coins", 10, "reward/coins"}, {"Coins", 20, "reward/coins"}, {"Char", 1, "reward/char"},
    {"Coins", 40, "reward/coins"}, {"Coins", 50, "reward/coins"}, {"DailyChar", 1, "reward/dailychar"},
    {"Coins", 70, "reward/coins"},
};

// Days count from 1 while positions in the vector count from 0, so day 1 is tile 0.
std::vector<DailyRewardTile> Tiles(int days) {
  std::vector<DailyRewardTile> tiles;
  for (int d = 1; d <= days; ++d) tiles.emplace_back(d);
  return tiles;
}

// The reward logic and its strip as the daily mode screen holds them; rebuilt on the
// same clock and store to model a restart of the app.
class DailyRewardsTest : public ::testing::Test {
 protected:
  // The old strip goes first because it was built on the old logic object. The new strip is
  // started before the logic so that it is already listening when the first result arrives. The
  // record is not cleared, so payments add up over several launches in one test.
  void Launch(RewardClock::Settings settings = {}) {
    strip.reset();
    daily.reset();
    daily = std::make_unique<DailyRewards>(clock, prefs, rewards, settings);
    strip = std::make_unique<DailyRewardStrip>(*daily, Tiles(static_cast<int>(rewards.size())), record.Hooks());
    strip->Start();
    daily->Start();
  }

  // A resume after the device clock moved on; the screen is shown again.
  void AwayFor(double secondsAway) {
    daily->OnApplicationPause(true);
    clock.Advance(secondsAway);
    daily->OnApplicationPause(false);
    strip->OnRewardShowing();
  }

  // One letter per tile: A available, U unavailable, C claimed.
  std::string Strip() const {
    std::string s;
    for (const auto& t : strip->dailyRewardsUI) {
      s += t.state == RewardDayState::Available ? 'A' : t.state == RewardDayState::Claimed ? 'C' : 'U';
    }
    return s;
  }

  int32_t CoinsPaid() const {
    int32_t sum = 0;
    for (int32_t c : record.addedCoins) sum += c;
    return sum;
  }

  // The second argument is the offset from UTC in minutes; 60 gives the "+01:00" that the stored
  // claim time must end with.
  ManualClock clock{*DateTime::FromUtcParts(2026, 3, 1, 12, 0, 0), 60};
  MemoryPreferenceStore prefs;
  std::vector<RewardEntry> rewards = kWeek;
  HookRecord record;
  // The logic is declared before the strip, so the strip is destroyed first and does not outlive
  // the object it refers to.
  std::unique_ptr<DailyRewards> daily;
  std::unique_ptr<DailyRewardStrip> strip;
};

// With an empty store day 1 is due at once, which is why the time left reads zero. The countdown
// runs even though a prize is already waiting.
TEST_F(DailyRewardsTest, FirstStartOffersDayOne) {
  Launch();
  EXPECT_EQ(Strip(), "AUUUUUU");
  EXPECT_EQ(strip->textTimeDue, "00:00:00");
  EXPECT_TRUE(strip->readyToClaim);
  ASSERT_FALSE(record.screenReady.empty());
  EXPECT_TRUE(record.screenReady.back());
  EXPECT_TRUE(strip->IsCountdownRunning());
}

TEST_F(DailyRewardsTest, ClaimPaysStoresAndFlushes) {
  Launch();
  // The capture begins after Launch, so the lines found below belong to the claim.
  Log::Capture cap;
  strip->OnClickClaimPrize();

  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{10});
  ASSERT_EQ(record.playCounts.size(), 1u);
  EXPECT_EQ(record.playCounts[0], std::make_tuple(catalog::PlayCountType::DailyCheck, std::string("MaxDaily"), 1));
  EXPECT_EQ(record.achievements,
            std::vector<catalog::AchievementInfo::AchievementType>{catalog::AchievementInfo::AchievementType::DailyCheck});
  EXPECT_TRUE(cap.Contains(" OnClaimPrize Day : 1 Coins 10"));
  EXPECT_TRUE(cap.Contains("ID 0 Reward [Coins 10] Claimed!"));
  EXPECT_TRUE(cap.Contains("ID 0 Last claim was 0 hours ago."));

  // The default of -1 separates a missing key from a stored 0, which matters for DebugTime: the
  // claim must write it even when there is no offset.
  EXPECT_EQ(prefs.GetInt("LastReward", -1), 1);
  EXPECT_EQ(prefs.GetInt("DebugTime", -1), 0);
  const std::string stored = prefs.GetString("LastRewardTime");
  EXPECT_EQ(stored, clock.NowLocal().ToRoundTripString());
  EXPECT_EQ(stored.substr(stored.size() - 6), "+01:00");
  EXPECT_GE(prefs.flushCount, 1);

  EXPECT_EQ(Strip(), "CUUUUUU");
  EXPECT_FALSE(strip->readyToClaim);
  EXPECT_FALSE(record.screenReady.back());
}

// Both limits are inclusive. At 23 hours one hour is left, at exactly 24 day 2 opens, and at
// exactly 48 the strip is back at day 1.
TEST_F(DailyRewardsTest, StripAfterHoursAwayFromDayOneClaim) {
  struct Case {
    int hoursAway;
    const char* strip;
    const char* countdown;  // empty: not checked
    const char* line;
  };
  const Case cases[] = {
      {23, "CUUUUUU", "01:00:00", "ID 0 Last claim was 23 hours ago."},
      {24, "CAUUUUU", "00:00:00", "ID 0 Player can claim prize 2"},
      {48, "AUUUUUU", "00:00:00", "ID 0 Prize reset "},
      {49, "AUUUUUU", "00:00:00", "ID 0 Prize reset "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hoursAway);
    // Clearing the store makes each case start at day 1. The clock keeps running from case to
    // case, which does no harm because only the time since the last claim counts.
    prefs.values.clear();
    Launch();
    strip->OnClickClaimPrize();
    clock.Advance(c.hoursAway * 3600.0);
    Log::Capture cap;
    Launch();  // the app comes back after the hours away
    EXPECT_EQ(Strip(), c.strip);
    EXPECT_EQ(strip->textTimeDue, c.countdown);
    EXPECT_TRUE(cap.Contains(c.line));
  }
}

// The manual clock stands still here; the frames passed to Step are what bring the time forward.
// The steps are 23 hours and two half hours, so the last one lands exactly on 24 hours.
TEST_F(DailyRewardsTest, CountdownRunsOnFramesAndOpensTheNextDay) {
  Launch();
  strip->OnClickClaimPrize();
  strip->Step(23 * 3600.0f);
  EXPECT_EQ(strip->textTimeDue, "01:00:00");
  EXPECT_EQ(Strip(), "CUUUUUU");
  strip->Step(1800.0f);
  EXPECT_EQ(strip->textTimeDue, "00:30:00");
  EXPECT_FALSE(strip->readyToClaim);
  strip->Step(1800.0f);
  EXPECT_TRUE(strip->readyToClaim);
  EXPECT_TRUE(record.screenReady.back());
  EXPECT_EQ(Strip(), "CAUUUUU");
  EXPECT_EQ(strip->textTimeDue, "00:00:00");
}

// Uses its own logic and strip on a counting store, to show that a waiting countdown works from
// memory and goes back to the store only when the next day opens.
TEST_F(DailyRewardsTest, CountdownFramesLeaveTheStoreAlone) {
  CountingPreferenceStore counting;
  DailyRewards logic(clock, counting, rewards);
  DailyRewardStrip view(logic, Tiles(7), record.Hooks());
  view.Start();
  logic.Start();
  view.OnClickClaimPrize();
  // Reset after the claim, whose own reads and writes are not the subject.
  counting.reads = counting.writes = 0;
  // 1000 frames of 60 seconds are 16 hours and 40 minutes, still short of the next day. The 500
  // after that bring the total to 25 hours.
  for (int i = 0; i < 1000; ++i) view.Step(60.0f);
  EXPECT_EQ(counting.reads, 0);
  EXPECT_EQ(counting.writes, 0);
  for (int i = 0; i < 500; ++i) view.Step(60.0f);  // crosses 24 hours
  EXPECT_TRUE(view.readyToClaim);
  EXPECT_GT(counting.reads, 0);
  const int readsWhenReady = counting.reads;
  for (int i = 0; i < 100; ++i) view.Step(60.0f);
  // Once the prize is ready, further frames must not read again.
  EXPECT_EQ(counting.reads, readsWhenReady);
  EXPECT_EQ(counting.writes, 0);
}

TEST_F(DailyRewardsTest, MissingDaysStartsOverAfterDayThree) {
  Launch();
  for (int day = 1; day <= 3; ++day) {
    ASSERT_EQ(daily->availableReward, day);
    strip->OnClickClaimPrize();
    // No time passes after the third claim, so the 49 hours below count from it and are past the
    // limit of 48.
    if (day < 3) AwayFor(24 * 3600.0);
  }
  EXPECT_EQ(Strip(), "CCCUUUU");
  AwayFor(49 * 3600.0);
  EXPECT_EQ(Strip(), "AUUUUUU");
  strip->OnClickClaimPrize();
  EXPECT_EQ(record.addedCoins, (std::vector<int32_t>{10, 20, 10}));
}

// Steps of 25 hours stay between the 24 and 48 hour limits, so no day is lost. After day 7 the
// tiles show as unavailable, not claimed, and day 1 opens a day later.
TEST_F(DailyRewardsTest, WeekWrapsToDayOne) {
  Launch();
  for (int day = 1; day <= 7; ++day) {
    ASSERT_EQ(daily->availableReward, day);
    strip->OnClickClaimPrize();
    if (day < 7) AwayFor(25 * 3600.0);
  }
  EXPECT_EQ(Strip(), "UUUUUUU");
  EXPECT_FALSE(strip->readyToClaim);
  AwayFor(24 * 3600.0);
  EXPECT_EQ(Strip(), "AUUUUUU");
}

// The distance from the last claim counts, whatever its direction. The moves add up: -5 hours is
// too soon, -25 opens day 2, and -49 is beyond 48 and starts the strip over.
TEST_F(DailyRewardsTest, ClockSetBackCountsLikeForward) {
  Launch();
  strip->OnClickClaimPrize();
  Log::Capture cap;
  AwayFor(-5 * 3600.0);
  EXPECT_EQ(Strip(), "CUUUUUU");
  EXPECT_TRUE(cap.Contains("ID 0 Last claim was -5 hours ago."));
  AwayFor(-20 * 3600.0);
  EXPECT_EQ(Strip(), "CAUUUUU");
  EXPECT_TRUE(cap.Contains("ID 0 Last claim was -25 hours ago."));
  AwayFor(-24 * 3600.0);
  EXPECT_EQ(Strip(), "AUUUUUU");
}

TEST_F(DailyRewardsTest, ClaimNowOffsetSurvivesRestart) {
  Launch();
  strip->OnClickClaimPrize();
  // Adds 24 hours to the debug offset and claims day 2 without touching the clock.
  strip->OnClickTimeClaim();
  EXPECT_EQ(record.addedCoins, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(daily->debugTime, hours(24));
  EXPECT_EQ(prefs.GetInt("DebugTime"), 24);
  EXPECT_EQ(prefs.GetInt("LastReward"), 2);

  Launch();
  EXPECT_EQ(daily->debugTime, hours(24));
  EXPECT_EQ(Strip(), "CCUUUUU");
  // The stored claim time and the current reward time both include the offset, so they cancel out
  // after the restart and a full day is left, less this one second.
  strip->Step(1.0f);
  EXPECT_EQ(strip->textTimeDue, "23:59:59");
  AwayFor(24 * 3600.0);
  EXPECT_EQ(Strip(), "CCAUUUU");
}

TEST_F(DailyRewardsTest, DoubleClaimLogsAndPaysOnce) {
  Launch();
  strip->OnClickClaimPrize();
  Log::Capture cap;
  // The second claim is tried through the strip and then on the logic directly. Each attempt logs
  // its own error, hence the count of 2, and neither pays or stores anything.
  strip->OnClickClaimPrize();
  daily->ClaimPrize();
  EXPECT_EQ(cap.Count("Error! The player is trying to claim the same reward twice."), 2u);
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{10});
  EXPECT_EQ(record.playCounts.size(), 1u);
  EXPECT_EQ(prefs.GetInt("LastReward"), 1);
}

// Tiles are picked by position, so 0 is day 1. Unlike the claim button, a tile that is not
// available ignores the tap without logging an error.
TEST_F(DailyRewardsTest, TappingAClaimedTileIsIgnoredQuietly) {
  Launch();
  strip->OnClickTile(0);  // claims day 1
  EXPECT_EQ(Strip(), "CUUUUUU");
  Log::Capture cap;
  for (int tap = 0; tap < 3; ++tap) strip->OnClickTile(0);
  strip->OnClickTile(1);  // not due yet
  EXPECT_FALSE(cap.ContainsPrefix("Error!"));
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{10});
  EXPECT_EQ(Strip(), "CUUUUUU");
}

TEST_F(DailyRewardsTest, AvatarRewardsShowTheAvatarOrTheNotice) {
  catalog::CharInfo fox;
  fox.charName = "fox";
  catalog::CharInfo star;
  star.charName = "star";
  // Set before Launch, which builds the logic and the number of tiles from this list.
  rewards = {{"Char", 1, ""}, {"DailyChar", 1, ""}, {"Char", 1, ""}, {"Gems", 5, ""}};
  record.lockChar = &fox;
  record.lockDailyChar = &star;
  Launch();
  strip->OnClickTimeClaim();  // day 1
  strip->OnClickTimeClaim();  // day 2
  // With no locked avatar to hand out, day 3 shows the notice in place of an avatar popup.
  record.lockChar = nullptr;  // every eligible avatar is unlocked now
  strip->OnClickTimeClaim();  // day 3
  strip->OnClickTimeClaim();  // day 4: an unknown unit pays nothing more
  EXPECT_EQ(record.newAvatarPopups, (std::vector<std::string>{"fox", "star"}));
  EXPECT_EQ(record.noticePopups, 1);
  EXPECT_TRUE(record.addedCoins.empty());
  // Every day still counts as claimed.
  EXPECT_EQ(prefs.GetInt("LastReward"), 4);
  EXPECT_EQ(record.playCounts.size(), 4u);
}

// The fake claim only changes the tiles: day 1 looks claimed and day 2 available, while nothing is
// paid or stored.
TEST_F(DailyRewardsTest, FakeClaimShowsTheNextDayWithoutClaiming) {
  Launch();
  Log::Capture cap;
  strip->OnClickFakeClaimPrize();
  EXPECT_TRUE(cap.Contains("OnClickFakeClaimPrize 1"));
  EXPECT_EQ(Strip(), "CAUUUUU");
  EXPECT_TRUE(record.addedCoins.empty());
  EXPECT_FALSE(prefs.HasKey("LastReward"));

  // On the last day the fake claim is a real one.
  prefs.SetInt("LastReward", 6);
  // Six days claimed and 30 hours gone is inside the 24 to 48 hour window, so day 7 is due.
  prefs.SetString("LastRewardTime", clock.NowLocal().AddHours(-30).ToRoundTripString());
  Launch();
  ASSERT_EQ(daily->availableReward, 7);
  strip->OnClickFakeClaimPrize();
  EXPECT_EQ(record.addedCoins, std::vector<int32_t>{70});
}

TEST_F(DailyRewardsTest, TestControls) {
  Launch();
  strip->OnClickClaimPrize();
  strip->OnClickAdvanceHour();
  EXPECT_EQ(Strip(), "CUUUUUU");
  // One hour was added before, so this makes 25 hours since the claim and opens day 2.
  strip->OnClickAdvanceDay();
  EXPECT_EQ(Strip(), "CAUUUUU");
  EXPECT_TRUE(strip->readyToClaim);

  // The strip's reset stores day 0 with the current time as the last claim. Day 1 therefore has to
  // wait 24 hours as well, and the tiles are all unavailable.
  strip->OnClickReset();
  EXPECT_EQ(daily->debugTime, RewardDuration(0));
  EXPECT_FALSE(strip->readyToClaim);
  EXPECT_EQ(prefs.GetInt("LastReward", -1), 0);
  EXPECT_EQ(prefs.GetInt("DebugTime", -1), 0);
  EXPECT_EQ(prefs.GetString("LastRewardTime"), clock.NowLocal().ToRoundTripString());
  strip->UpdateUI(0);
  EXPECT_EQ(Strip(), "UUUUUUU");

  // The logic's own reset removes the stored day but leaves the claim time in place.
  daily->Reset();
  EXPECT_FALSE(prefs.HasKey("LastReward"));
  EXPECT_TRUE(prefs.HasKey("LastRewardTime"));
}

// A number other than 0 is added to the key names, as in LastReward_2, while instance 0 uses the
// plain names. The final launch finds nothing under those and offers day 1.
TEST_F(DailyRewardsTest, InstanceNumberKeepsItsOwnKeys) {
  Launch({.instanceNumber = 2});
  strip->OnClickClaimPrize();
  EXPECT_EQ(prefs.GetInt("LastReward_2"), 1);
  EXPECT_TRUE(prefs.HasKey("LastRewardTime_2"));
  EXPECT_TRUE(prefs.HasKey("DebugTime_2"));
  EXPECT_FALSE(prefs.HasKey("LastReward"));
  Log::Capture cap;
  Launch({.instanceNumber = 2});
  EXPECT_TRUE(cap.Contains("ID 2 Last claim was 0 hours ago."));
  Launch();
  EXPECT_EQ(Strip(), "AUUUUUU");
}

// A day outside the strip leads back to day 1, but the waiting time still holds: day 9 with a
// claim 2 hours ago offers nothing, with one 25 hours ago it offers day 1. A time that cannot be
// read is logged and day 1 is offered at once.
TEST_F(DailyRewardsTest, DamagedStoreValuesStartTheStripOver) {
  struct Case {
    int lastReward;
    std::string lastTime;
    int hoursAgo;  // with a valid time
    const char* strip;
  };
  const Case cases[] = {
      {3, "yesterday", 0, "AUUUUUU"},
      {9, "", 25, "AUUUUUU"},  // a strip that became shorter than the stored day
      {9, "", 2, "UUUUUUU"},
      {-4, "", 25, "AUUUUUU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastReward);
    prefs.values.clear();
    // The record must start empty for each case, or payments from earlier cases would spoil the
    // comparison with a single 10.
    record = HookRecord{};
    prefs.SetInt("LastReward", c.lastReward);
    prefs.SetString("LastRewardTime",
                    c.lastTime.empty() ? clock.NowLocal().AddHours(-c.hoursAgo).ToRoundTripString() : c.lastTime);
    Log::Capture cap;
    Launch();
    EXPECT_EQ(Strip(), c.strip);
    if (!c.lastTime.empty()) {
      EXPECT_TRUE(cap.Contains("[DailyRewards_TOLVEN] The stored last claim time cannot be read: " + c.lastTime));
    }
    // 0 means that no day is due, as in the third case.
    if (daily->availableReward > 0) {
      strip->OnClickClaimPrize();
      EXPECT_EQ(record.addedCoins, std::vector<int32_t>{10});
    }
  }
}

TEST_F(DailyRewardsTest, UnreachableTimeServiceOffersNothing) {
  TestTimeSource service(clock);
  service.failAlways = true;
  bool error = false;
  std::string message;
  daily = std::make_unique<DailyRewards>(clock, prefs, rewards,
                                                RewardClock::Settings{.instanceNumber = 0, .timeService = &service});
  // The listener has to be added before Start, because this time service answers within the
  // request and the error is reported before Start returns.
  daily->onInitialize.Add([&](bool e, const std::string& m) {
    error = e;
    message = m;
  });
  strip = std::make_unique<DailyRewardStrip>(*daily, Tiles(7), record.Hooks());
  strip->Start();
  daily->Start();
  EXPECT_TRUE(error);
  EXPECT_EQ(message, service.errorMessage);
  EXPECT_FALSE(strip->IsCountdownRunning());
  EXPECT_EQ(Strip(), "UUUUUUU");
  EXPECT_FALSE(strip->readyToClaim);
  Log::Capture cap;
  strip->OnClickClaimPrize();
  EXPECT_TRUE(record.addedCoins.empty());
  EXPECT_FALSE(prefs.HasKey("LastReward"));
  EXPECT_TRUE(cap.Contains("[DailyRewards_TOLVEN] The reward clock has not started; nothing is claimed."));
}

// The reverse of the order in Launch: the logic has already finished, so the strip must pick up
// its result when it starts instead of waiting for a signal.
TEST_F(DailyRewardsTest, StripStartedAfterTheLogicTakesItsResult) {
  daily = std::make_unique<DailyRewards>(clock, prefs, rewards);
  daily->Start();
  strip = std::make_unique<DailyRewardStrip>(*daily, Tiles(7), record.Hooks());
  strip->Start();
  EXPECT_TRUE(strip->IsCountdownRunning());
  EXPECT_EQ(Strip(), "AUUUUUU");
}

TEST(DailyRewardTileTest, TextsPicturesAndTriggers) {
  DailyRewardTile tile(3);
  tile.reward = RewardEntry{"Coins", 75, "reward/coins"};
  tile.strTriggerClaimed = "Claimed";
  tile.strTriggerAvailable = "Available";
  tile.strTriggerClickUP = "ClickUp";
  std::vector<std::string> played;
  tile.playTrigger = [&](const std::string& t) { played.push_back(t); };
  tile.Initialise();
  EXPECT_EQ(tile.textDay, "3");
  EXPECT_EQ(tile.textReward, "Coins\r\n75");
  EXPECT_EQ(tile.textRewardCount, "75");
  EXPECT_EQ(tile.textRewardName, "Coins");
  EXPECT_EQ(tile.imageRewardPicture, "reward/coins");

  struct Case {
    RewardDayState state;
    bool rewardShown, claimedShown;
  };
  // The reward picture is hidden only in the claimed state, where the claimed mark takes its
  // place.
  for (const Case& c : {Case{RewardDayState::Claimed, false, true}, Case{RewardDayState::Unavailable, true, false},
                        Case{RewardDayState::Available, true, false}}) {
    tile.state = c.state;
    tile.Refresh();
    EXPECT_EQ(tile.imageRewardShown, c.rewardShown);
    EXPECT_EQ(tile.imageClaimedShown, c.claimedShown);
  }
  tile.OnClickButton();
  // The unavailable trigger is not authored: nothing plays for it.
  EXPECT_EQ(played, (std::vector<std::string>{"Claimed", "Available", "ClickUp"}));

  DailyRewardTile bare(1);
  // Without a claim button the tile keeps its reward picture even when claimed.
  bare.hasClaimButton = false;
  bare.state = RewardDayState::Claimed;
  bare.Refresh();
  EXPECT_TRUE(bare.imageRewardShown);

  DailyRewardTile broken(2);
  // A format that cannot be used is logged, and the tile falls back to the bare day number.
  broken.dayFormat = "Day {0:D2}";  // not a format this program reads
  Log::Capture cap;
  broken.Initialise();
  EXPECT_EQ(broken.textDay, "2");
  EXPECT_TRUE(cap.ContainsPrefix("[DailyRewardTile] Format \"Day {0:D2}\" cannot be used"));
}

}  // namespace
