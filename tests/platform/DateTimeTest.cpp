/*
 * Pins down the text form, arithmetic and limits of DateTime, then checks two clocks that hand out
 * such values. A value is an instant plus an optional offset: arithmetic and comparison work on
 * the instant, while the written text and the calendar fields follow the wall clock at that
 * offset. The system clock takes its offset from the process-wide TZ variable, so that test has to
 * put the variable back; the manual clock is given its offset and moves when told.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/local/SystemClock.h"
#include "platform/testing/ManualClock.h"

namespace {

// The optional is dereferenced unchecked, so pass only parts that form a real date. f counts ticks
// of 100 ns: 1234567 is written as .1234567.
DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t f = 0) {
  return *DateTime::FromUtcParts(y, mo, d, h, mi, s, f);
}

TEST(DateTime, WritesTheRoundTripTextExactly) {
  const DateTime utc = Utc(2026, 12, 22, 17, 46, 54, 1234567);
  EXPECT_EQ(utc.ToRoundTripString(), "2026-12-22T17:46:54.1234567Z");
  EXPECT_EQ(utc.ToOffset(60).ToRoundTripString(), "2026-12-22T18:46:54.1234567+01:00");
  // 570 minutes are 9 h 30 min, so 17:46 becomes 08:16.
  EXPECT_EQ(utc.ToOffset(-570).ToRoundTripString(), "2026-12-22T08:16:54.1234567-09:30");
  // Offset 0 is written +00:00, while a UTC value ends in Z; the text keeps the two kinds apart.
  EXPECT_EQ(utc.ToOffset(0).ToRoundTripString(), "2026-12-22T17:46:54.1234567+00:00");
  EXPECT_EQ(utc.ToOffset(420).ToRoundTripString(), "2026-12-23T00:46:54.1234567+07:00");  // next day
  EXPECT_EQ(DateTime::MinValue().ToRoundTripString(), "0001-01-01T00:00:00.0000000Z");
  EXPECT_EQ(DateTime::MaxValue().ToRoundTripString(), "9999-12-31T23:59:59.9999999Z");
  EXPECT_EQ(Utc(2024, 2, 29, 0, 0, 0).ToRoundTripString(), "2024-02-29T00:00:00.0000000Z");
  EXPECT_EQ(Utc(1970, 1, 1, 0, 0, 0).UtcTicks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(utc.ToOffset(60).Hour(), 18);
  EXPECT_EQ(utc.ToOffset(60).Year(), 2026);
}

TEST(DateTime, ParsesItsOwnTextBack) {
  // Edge values: the widest offset, a leap day in a century year, the first and last instants, and
  // an offset that is not a whole hour.
  const char* texts[] = {
      "2026-12-22T18:46:54.1234567+01:00", "2026-12-22T17:46:54.1234567Z", "2000-02-29T23:59:59.9999999-14:00",
      "0001-01-01T00:00:00.0000000Z",      "9999-12-31T23:59:59.9999999Z", "2019-03-07T09:05:31.0000000+05:45",
  };
  for (const char* text : texts) {
    auto t = DateTime::ParseRoundTrip(text);
    ASSERT_TRUE(t.has_value()) << text;
    EXPECT_EQ(t->ToRoundTripString(), text);
  }
  auto local = DateTime::ParseRoundTrip("2026-12-22T18:46:54.1234567+01:00");
  EXPECT_EQ(local->GetKind(), DateTime::Kind::Local);
  EXPECT_EQ(local->OffsetMinutes(), 60);
  EXPECT_EQ(*local, Utc(2026, 12, 22, 17, 46, 54, 1234567));  // the same instant
  // The minus on a zero offset is accepted but not kept.
  EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-22T18:46:54.1234567-00:00")->OffsetMinutes(), 0);
}

TEST(DateTime, RejectsEveryOtherText) {
  // Most entries are one step away from valid text. The two range cases have valid fields but
  // leave years 1..9999 once converted to UTC: 23:00 at -01:30 on the last day is 00:30 in year
  // 10000.
  const char* bad[] = {
      "",
      "2026-12-22T18:46:54.1234567",         // no offset
      "2026-12-22T18:46:54.123456Z",         // six fractional digits
      "2026-12-22T18:46:54.12345678Z",       // eight
      "2026-12-22T18:46:54Z",                // none
      "2026-12-22 18:46:54.1234567Z",        // blank for T
      "2026/12/22T18:46:54.1234567Z",
      "2026-12-22T18:46:54,1234567Z",        // comma
      " 2026-12-22T18:46:54.1234567Z",       // surrounding blank
      "2026-12-22T18:46:54.1234567Z ",
      "2026-12-22T18:46:54.1234567z",        // lower-case z
      "2026-12-22T18:46:54.1234567+0100",    // offset without colon
      "2026-12-22T18:46:54.1234567+01:0",
      "2026-12-22T18:46:54.1234567+14:01",   // beyond 14:00
      "2026-12-22T18:46:54.1234567+15:00",
      "2026-12-22T18:46:54.1234567+01:60",
      "2026-13-22T18:46:54.1234567Z",        // month 13
      "2026-00-22T18:46:54.1234567Z",
      "2026-02-29T18:46:54.1234567Z",        // not a leap year
      "1900-02-29T00:00:00.0000000Z",
      "2026-04-31T00:00:00.0000000Z",
      "2026-12-00T00:00:00.0000000Z",
      "2026-12-22T24:00:00.0000000Z",
      "2026-12-22T18:60:00.0000000Z",
      "2026-12-22T18:46:60.0000000Z",        // no leap second
      "0000-12-31T00:00:00.0000000Z",
      "0001-01-01T00:00:00.0000000+01:00",   // before the first instant
      "9999-12-31T23:00:00.0000000-01:30",   // after the last
      "2026-12-22T18:46:54.12345a7Z",
      "+026-12-22T18:46:54.1234567Z",
      "2026-12-22T18:46:54.1234567\xef\xbc\xba",  // full-width Z
  };
  for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << text;
}

TEST(DateTime, ComputesWithInstantsAcrossOffsets) {
  const DateTime a = Utc(2026, 3, 28, 23, 30, 0);
  const DateTime b = a.AddHours(2).ToOffset(120);  // wall clock 03:30 next day at +02:00
  EXPECT_DOUBLE_EQ(b.SecondsSince(a), 7200.0);
  EXPECT_DOUBLE_EQ(a.SecondsSince(b), -7200.0);
  EXPECT_LT(a, b);
  EXPECT_EQ(b.ToRoundTripString(), "2026-03-29T03:30:00.0000000+02:00");
  EXPECT_EQ(a.AddSeconds(0.5).FractionTicks(), 5'000'000);
  EXPECT_EQ(a.AddSeconds(-86400).Day(), 27);
  EXPECT_EQ(a.AddHours(1.5).ToRoundTripString(), "2026-03-29T01:00:00.0000000Z");
  // Compare times with the operators, not with Ticks(), which differs here because it follows the
  // wall clock.
  EXPECT_EQ(a.ToOffset(60), a);  // equal instants, different wall clocks
  EXPECT_NE(a.ToOffset(60).Ticks(), a.Ticks());
}

TEST(DateTime, ClampsInsteadOfOverflowing) {
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddHours(-1), DateTime::MinValue());
  // 1e300 seconds fit no 64-bit tick count, and converting such a double to an integer is
  // undefined in C++, so the limit must apply before the conversion. NaN leaves the time
  // unchanged.
  EXPECT_EQ(Utc(2026, 1, 1, 0, 0, 0).AddSeconds(1e300), DateTime::MaxValue());
  EXPECT_EQ(Utc(2026, 1, 1, 0, 0, 0).AddSeconds(std::nan("")), Utc(2026, 1, 1, 0, 0, 0));
  // INT64_MIN has no positive counterpart, so a range check that negates the argument would itself
  // overflow.
  EXPECT_EQ(Utc(2026, 1, 1, 0, 0, 0).AddTicks(INT64_MIN), DateTime::MinValue());
  // A local time never writes a wall clock outside years 1..9999.
  EXPECT_EQ(DateTime::MaxValue().ToOffset(60).AddSeconds(10).ToRoundTripString(),
            "9999-12-31T23:59:59.9999999+01:00");
  EXPECT_EQ(DateTime::MinValue().ToOffset(-60).ToRoundTripString(), "0001-01-01T00:00:00.0000000-01:00");
  EXPECT_FALSE(DateTime::FromUtcParts(2026, 2, 29, 0, 0, 0).has_value());
  // The fraction must stay below one full second; it is refused, not carried over.
  EXPECT_FALSE(DateTime::FromUtcParts(2026, 1, 1, 0, 0, 0, DateTime::kTicksPerSecond).has_value());
}

TEST(SystemClock, ReadsTheZoneOffsetOfTheMoment) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards old only tells
  // whether TZ was set.
  const std::string saved = old ? old : "";
  // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. Summer time runs from the
  // last Sunday of March to the last Sunday of October.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // POSIX rule: no zone database needed
  tzset();
  SystemClock clock;
  // The offset belongs to the instant passed in, not to today: January gets +01:00 and July +02:00
  // whenever the test runs.
  EXPECT_EQ(clock.ToLocal(Utc(2026, 1, 15, 12, 0, 0)).ToRoundTripString(), "2026-01-15T13:00:00.0000000+01:00");
  EXPECT_EQ(clock.ToLocal(Utc(2026, 7, 15, 12, 0, 0)).ToRoundTripString(), "2026-07-15T14:00:00.0000000+02:00");
  const DateTime utc = clock.NowUtc();
  const DateTime local = clock.NowLocal();
  EXPECT_TRUE(utc.IsUtc());
  EXPECT_EQ(local.GetKind(), DateTime::Kind::Local);
  EXPECT_NEAR(local.SecondsSince(utc), 0.0, 5.0);
  EXPECT_GT(utc, Utc(2020, 1, 1, 0, 0, 0));
  const double m0 = clock.MonotonicSeconds();
  EXPECT_GE(clock.MonotonicSeconds(), m0);
  // The checks above are EXPECTs, so this is reached even when one fails. Later tests in the
  // process would otherwise run in this zone.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ManualClock, AdvancesWallAndMonotonicTimeTogetherButJumpsOnlyTheWallClock) {
  ManualClock clock(Utc(2026, 3, 1, 12, 0, 0), 60);
  EXPECT_EQ(clock.NowLocal().ToRoundTripString(), "2026-03-01T13:00:00.0000000+01:00");
  clock.Advance(90);
  EXPECT_EQ(clock.NowUtc().ToRoundTripString(), "2026-03-01T12:01:30.0000000Z");
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 90);
  clock.Set(Utc(2026, 3, 1, 10, 0, 0));  // the player sets the device clock back
  // Still 90 although the wall clock went back two hours, so time spans measured on it never turn
  // negative.
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 90);
  EXPECT_EQ(clock.NowUtc().Hour(), 10);
}

}  // namespace
