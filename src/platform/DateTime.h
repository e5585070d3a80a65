#pragma once
// A moment in time as the save file and the preference store write it: ticks of 100 ns
// since 0001-01-01T00:00:00 (proleptic Gregorian), read on the time's own wall clock,
// plus its offset from UTC. A UTC time writes "Z"; a local time writes its offset.
// Comparison and differences use the instant, so a local time and a UTC time of the
// same moment compare equal and a change of zone between two readings does not count.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  enum class Kind : uint8_t { Utc, Local };

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  // 1970-01-01T00:00:00
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
  static constexpr int kMaxOffsetMinutes = 14 * 60;

  // 0001-01-01T00:00:00.0000000Z, the earliest moment.
  constexpr DateTime() = default;
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return FromUtcTicks(kMaxTicks); }

  // Out-of-range ticks are clamped to the representable range.
  static DateTime FromUtcTicks(int64_t utcTicks);
  // nullopt when a field is out of range (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> FromUtcParts(int year, int month, int day, int hour, int minute,
                                              int second, int64_t fractionTicks = 0);

  // The same instant seen in UTC, or on a wall clock offsetMinutes from UTC (clamped to
  // +-14:00; an instant whose wall time would leave years 1..9999 is clamped too).
  DateTime ToUtc() const;
  DateTime ToOffset(int offsetMinutes) const;

  Kind GetKind() const { return kind_; }
  bool IsUtc() const { return kind_ == Kind::Utc; }
  int64_t Ticks() const { return utcTicks_ + OffsetTicks(); }  // wall-clock ticks
  int64_t UtcTicks() const { return utcTicks_; }
  int OffsetMinutes() const { return offsetMinutes_; }

  // Wall-clock fields.
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int64_t FractionTicks() const;  // 0..9'999'999 within the second

  // ISO 8601 round-trip text: 2026-12-22T18:46:54.1234567+01:00, or ...Z for UTC.
  std::string ToRoundTripString() const;
  // Accepts exactly the text above (seven fractional digits, "Z" or +hh:mm / -hh:mm up to
  // 14:00); anything else, including surrounding blanks, gives nullopt.
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);

  // this - earlier, in seconds.
  double SecondsSince(const DateTime& earlier) const;
  // The results keep kind and offset; they are clamped to the representable range.
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddHours(double hours) const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.utcTicks_ == b.utcTicks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.utcTicks_ <=> b.utcTicks_;
  }

 private:
  int64_t OffsetTicks() const { return int64_t(offsetMinutes_) * kTicksPerMinute; }
  struct Civil {
    int year, month, day;
  };
  Civil Date() const;

  int64_t utcTicks_ = 0;
  int offsetMinutes_ = 0;
  Kind kind_ = Kind::Utc;
};
