/*
 * Checks the clock that the reward classes are built on: where it takes its time, how frames and
 * resumes move it, how spans become text and how instance numbers keep objects apart. ManualClock
 * plays the device and stands still until a test advances it, while the reward clock moves by the
 * frames it is given, so the two can be pulled apart and compared exactly. TestTimeSource replaces
 * the device as the source where failures and late answers matter. A clock has to be started
 * before frames move it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/Log.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "rewards/DailyRewards.h"
#include "rewards/RewardClock.h"
#include "rewards/TimedRewards.h"
#include "rewards/TestTimeSource.h"

namespace {

// Counts the callbacks handed to StartClock and HandlePause, so a test sees whether and how often
// each one ran and not just the resulting time.
class ProbeClock : public RewardClock {
 public:
  using RewardClock::RewardClock;
  int startedCalls = 0;
  int resumedCalls = 0;
  void Start() {
    StartClock([this] { ++startedCalls; });
  }
  void Pause(bool paused) {
    HandlePause(paused, [this] { ++resumedCalls; });
  }
};

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(RewardClockTest, DeviceClockStartsAdvancesByFramesAndRereadsOnResume) {
  ManualClock clock(*DateTime::FromUtcParts(2026, 3, 1, 12, 0, 0), 90);
  ProbeClock rc(clock, {});
  EXPECT_FALSE(rc.IsInitialized());
  rc.AdvanceClock(5.0f);  // nothing to advance before the start
  rc.Start();
  ASSERT_TRUE(rc.IsInitialized());
  EXPECT_TRUE(rc.HasStarted());
  EXPECT_EQ(rc.startedCalls, 1);
  EXPECT_EQ(rc.CurrentTime(), clock.NowLocal());
  EXPECT_EQ(rc.CurrentTime().OffsetMinutes(), 90);  // local time, as the stored texts need

  // Four quarters add up to exactly one second because 0.25 has an exact binary form, so the
  // comparison needs no tolerance.
  for (int i = 0; i < 4; ++i) rc.AdvanceClock(0.25f);
  EXPECT_EQ(rc.CurrentTime(), clock.NowLocal().AddSeconds(1.0));

  // The device clock moves on while the app is away; frames did not run.
  clock.Advance(3600);
  rc.Pause(true);
  // The running time stands at start plus 1 s and the device at start plus 3600 s, a gap of 3599
  // s: pausing runs the callback but reads no clock.
  EXPECT_EQ(rc.CurrentTime(), clock.NowLocal().AddSeconds(-3599.0));
  rc.Pause(false);
  EXPECT_EQ(rc.CurrentTime(), clock.NowLocal());
  EXPECT_EQ(rc.resumedCalls, 2);
  EXPECT_EQ(rc.startedCalls, 1);
}

TEST(RewardClockTest, TimeServiceIsTriedUpToThreeTimes) {
  ManualClock clock;
  struct Case {
    int failures;
    bool initialised;
    int requests;
  };
  // Two failures leave the third request to succeed; with three or more the clock gives up after
  // its third request, so ten failures cost no more than three.
  for (const Case& c : {Case{0, true, 1}, Case{2, true, 3}, Case{3, false, 3}, Case{10, false, 3}}) {
    SCOPED_TRACE(c.failures);
    TestTimeSource service(clock);
    service.failuresBeforeSuccess = c.failures;
    Log::Capture cap;
    ProbeClock rc(clock, {.instanceNumber = 0, .timeService = &service});
    rc.Start();
    EXPECT_EQ(rc.IsInitialized(), c.initialised);
    EXPECT_EQ(service.requests, c.requests);
    // HasStarted means the attempt is over, not that a time was obtained; ConnectionError tells
    // the two outcomes apart.
    EXPECT_TRUE(rc.HasStarted());
    EXPECT_EQ(rc.startedCalls, 1);
    EXPECT_EQ(rc.ConnectionError(), !c.initialised);
    EXPECT_EQ(rc.ErrorMessage(), c.initialised ? "" : service.errorMessage);
    if (!c.initialised) {
      EXPECT_TRUE(cap.Contains("[RewardClock] The time service cannot be reached: " + service.errorMessage));
      // A clock that never got its time does not run and is not read again on resume.
      rc.AdvanceClock(10.0f);
      rc.Pause(false);
      EXPECT_EQ(service.requests, c.requests);
      EXPECT_FALSE(rc.IsInitialized());
    }
  }
}

TEST(RewardClockTest, LateAnswerStartsTheClockAndIsDroppedAfterDestruction) {
  ManualClock clock;
  TestTimeSource service(clock);
  service.deferred = true;
  {
    ProbeClock rc(clock, {.instanceNumber = 0, .timeService = &service});
    rc.Start();
    EXPECT_FALSE(rc.HasStarted());
    EXPECT_FALSE(rc.IsInitialized());
    // The source reads its clock when it answers, so the two seconds that pass before delivery are
    // part of the time received.
    clock.Advance(2);
    service.Deliver();
    EXPECT_TRUE(rc.IsInitialized());
    EXPECT_EQ(rc.CurrentTime(), clock.NowLocal());
    EXPECT_EQ(rc.startedCalls, 1);

    // A resume whose answer comes later keeps the running time meanwhile.
    rc.Pause(false);
    rc.AdvanceClock(1.0f);
    EXPECT_EQ(rc.resumedCalls, 0);
    // The frame put the running time 1 s ahead of the device; the answer replaces it with the
    // device time 60 s later, and only then does the resumed callback run.
    clock.Advance(60);
    service.Deliver();
    EXPECT_EQ(rc.CurrentTime(), clock.NowLocal());
    EXPECT_EQ(rc.resumedCalls, 1);

    rc.Pause(false);
  }
  // The clock is gone; its pending answer must not touch it.
  service.Deliver();
}

TEST(RewardClockTest, FailedRereadKeepsTheRunningTime) {
  ManualClock clock;
  TestTimeSource service(clock);
  ProbeClock rc(clock, {.instanceNumber = 0, .timeService = &service});
  rc.Start();
  const DateTime started = rc.CurrentTime();
  service.failAlways = true;
  clock.Advance(600);
  // All three tries fail, yet the resumed callback runs and the clock stays usable on its old
  // time.
  rc.Pause(false);
  EXPECT_TRUE(rc.IsInitialized());
  EXPECT_TRUE(rc.ConnectionError());
  EXPECT_EQ(rc.CurrentTime(), started);
  EXPECT_EQ(rc.resumedCalls, 1);
  EXPECT_EQ(service.requests, 4);
}

TEST(RewardClockTest, TimeTextShowsHoursMinutesSecondsWithoutDays) {
  struct Case {
    RewardDuration d;
    const char* text;
  };
  // Parts of a second are cut off, so one tick under an hour reads 00:59:59; whole days are
  // dropped, so 25 hours show as 01; a negative span carries its sign in the seconds.
  const Case cases[] = {
      {RewardDuration(0), "00:00:00"},
      {hours(1), "01:00:00"},
      {hours(1) - RewardDuration(1), "00:59:59"},
      {hours(25) + minutes(2) + seconds(3), "01:02:03"},
      {hours(24), "00:00:00"},
      {seconds(-5), "00:00:-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewardClock::TimeText(c.d), c.text);
}

TEST(RewardClockTest, CountdownTextShowsTheDaysOfALongWait) {
  EXPECT_EQ(RewardClock::CountdownText(hours(23) + minutes(59)), "23:59:00");
  EXPECT_EQ(RewardClock::CountdownText(hours(24)), "01 days 00:00:00");
  EXPECT_EQ(RewardClock::CountdownText(hours(49) + seconds(3)), "02 days 01:00:03");
}

TEST(RewardClockTest, CountdownTextNeverReadsZeroBeforeTheEnd) {
  // A part of a second left is a second to wait: the card reads zero only once it is ready.
  EXPECT_EQ(RewardClock::CountdownText(RewardDuration(1)), "00:00:01");
  EXPECT_EQ(RewardClock::CountdownText(seconds(1) - RewardDuration(1)), "00:00:01");
  // Rounding up comes before the split into fields: 59 s and one tick become 60 s and carry into
  // the minutes, and a tick under 24 hours becomes a whole day.
  EXPECT_EQ(RewardClock::CountdownText(seconds(59) + RewardDuration(1)), "00:01:00");
  EXPECT_EQ(RewardClock::CountdownText(hours(24) - RewardDuration(1)), "01 days 00:00:00");
  EXPECT_EQ(RewardClock::CountdownText(RewardDuration(0)), "00:00:00");
}

TEST(RewardClockTest, SecondsBecomeWholeTicks) {
  EXPECT_EQ(RewardClock::FromSeconds(1.5).count(), 15'000'000);
  // This is about 166,666.667 ticks at ten million a second, rounded and not cut; below, NaN gives
  // zero and a huge value stops at the tick limit instead of overflowing.
  EXPECT_EQ(RewardClock::FromSeconds(0.0166666667).count(), 166'667);
  EXPECT_EQ(RewardClock::FromSeconds(std::numeric_limits<double>::quiet_NaN()).count(), 0);
  EXPECT_EQ(RewardClock::FromSeconds(1e300).count(), DateTime::kMaxTicks);
}

TEST(RewardClockTest, InstanceNumberSuffixesKeys) {
  ManualClock clock;
  ProbeClock zero(clock, {});
  ProbeClock two(clock, {.instanceNumber = 2});
  EXPECT_EQ(zero.SuffixedKey("LastReward"), "LastReward");
  EXPECT_EQ(two.SuffixedKey("LastReward"), "LastReward_2");
}

TEST(RewardClockTest, OneLiveObjectPerKindAndInstanceNumber) {
  ManualClock clock;
  MemoryPreferenceStore prefs;
  const std::vector<RewardEntry> rewards{{"Coins", 10, ""}};
  Log::Capture cap;

  auto first = std::make_unique<DailyRewards>(clock, prefs, rewards);
  DailyRewards second(clock, prefs, rewards);
  DailyRewards otherNumber(clock, prefs, rewards, RewardClock::Settings{.instanceNumber = 1});
  TimedRewards timedSameNumber(clock, prefs, rewards);
  int initialised = 0;
  // Handlers go on before any Start, because a clock without a time service reports its
  // initialisation inside that call.
  for (RewardClock* rc : std::initializer_list<RewardClock*>{first.get(), &second, &otherNumber, &timedSameNumber}) {
    rc->onInitialize.Add([&](bool, const std::string&) { ++initialised; });
  }
  first->Start();
  second.Start();
  otherNumber.Start();
  timedSameNumber.Start();

  EXPECT_FALSE(first->IsDuplicate());
  EXPECT_TRUE(second.IsDuplicate());
  EXPECT_FALSE(otherNumber.IsDuplicate());
  EXPECT_FALSE(timedSameNumber.IsDuplicate());
  EXPECT_EQ(initialised, 3);
  EXPECT_TRUE(cap.Contains("[RewardClock] Instance 0 already exists; the second object is removed."));

  // The duplicate does nothing: no claim, no store traffic.
  second.ClaimPrize();
  // first and second both have number 0 and so share this unsuffixed key; its absence shows that
  // the duplicate wrote nothing.
  EXPECT_FALSE(prefs.HasKey("LastReward"));
  first->ClaimPrize();
  EXPECT_TRUE(prefs.HasKey("LastReward"));

  // Once the live object is gone its number is free again.
  first.reset();
  DailyRewards next(clock, prefs, rewards);
  next.Start();
  EXPECT_FALSE(next.IsDuplicate());
  EXPECT_TRUE(next.IsInitialized());
}

}  // namespace
