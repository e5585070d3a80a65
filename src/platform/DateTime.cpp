/*
 * Keeps an instant as UTC ticks counted from 0001-01-01, with an offset in minutes for local
 * values. Calendar parts are worked out from the ticks on demand, through day counts based on
 * 1970-01-01, and text in a fixed-width round-trip form is written and read back. Factories and
 * arithmetic clamp ticks to the supported range, while building from parts or parsing text refuses
 * bad values with nullopt.
 */
#include "platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month formula regular.
  y -= m <= 2;
  // Integer division rounds towards zero, so negative years are shifted first to land in the right
  // 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01. For
  // 1970-01-01 itself the year is 1969, era 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // doe 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, where 400 would run into the next era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months are counted from March here, so mp 10 and 11 are January and February, and the next
  // line moves those two into the following year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must be 1 to 12; FromUtcParts checks it before calling.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

// Reads exactly n ASCII digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t n, int64_t& out) {
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    // There is no bounds check: the caller must make sure that pos + n lies within the text.
    char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

DateTime DateTime::FromUtcTicks(int64_t utcTicks) {
  DateTime t;
  t.utcTicks_ = Clamp(utcTicks, 0, kMaxTicks);
  return t;
}

std::optional<DateTime> DateTime::FromUtcParts(int year, int month, int day, int hour, int minute,
                                               int second, int64_t fractionTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // The day is checked against its own month, so 29 February passes only in a leap year. A second
  // of 60 is refused below.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
  const int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kEpochDays;
  return FromUtcTicks(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                      second * kTicksPerSecond + fractionTicks);
}

// The instant stays the same; building a fresh value drops the local kind and the offset.
DateTime DateTime::ToUtc() const { return FromUtcTicks(utcTicks_); }

DateTime DateTime::ToOffset(int offsetMinutes) const {
  DateTime t;
  t.kind_ = Kind::Local;
  t.offsetMinutes_ = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  const int64_t off = t.OffsetTicks();
  // The bounds keep both the UTC ticks and the shifted local ticks within 0 to kMaxTicks. At +60
  // minutes the upper bound drops by an hour; at -60 the lower bound rises by an hour. The offset
  // must be set before OffsetTicks() is asked.
  t.utcTicks_ = Clamp(utcTicks_, std::max<int64_t>(0, -off), std::min(kMaxTicks, kMaxTicks - off));
  return t;
}

DateTime::Civil DateTime::Date() const {
  Civil c{};
  CivilFromDays(Ticks() / kTicksPerDay - kEpochDays, c.year, c.month, c.day);
  return c;
}

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
// The remainder drops the whole days, then the division counts the hours; the smaller units below
// work the same way.
int DateTime::Hour() const { return static_cast<int>(Ticks() % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(Ticks() % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(Ticks() % kTicksPerMinute / kTicksPerSecond); }
int64_t DateTime::FractionTicks() const { return Ticks() % kTicksPerSecond; }

std::string DateTime::ToRoundTripString() const {
  const Civil c = Date();
  std::string s = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day, Hour(),
                              Minute(), Second(), FractionTicks());
  if (kind_ == Kind::Utc) return s + "Z";
  // The sign is written apart from the digits, so -330 minutes gives "-05:30" and not two negative
  // numbers.
  const int a = std::abs(offsetMinutes_);
  return s + fmt::format("{}{:02}:{:02}", offsetMinutes_ < 0 ? '-' : '+', a / 60, a % 60);
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss.fffffff then Z (28 characters) or +hh:mm (33 characters)
  if (text.size() != 28 && text.size() != 33) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.')
    return std::nullopt;
  int64_t y, mo, d, h, mi, s, f;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s) || !Digits(text, 20, 7, f))
    return std::nullopt;
  // The wall-clock parts are checked and counted as if they were UTC; the offset is taken off
  // afterwards.
  auto wall = FromUtcParts(int(y), int(mo), int(d), int(h), int(mi), int(s), f);
  if (!wall) return std::nullopt;
  if (text.size() == 28) {
    if (text[27] != 'Z') return std::nullopt;
    return wall;
  }
  const char sign = text[27];
  int64_t oh, om;
  if ((sign != '+' && sign != '-') || text[30] != ':' || !Digits(text, 28, 2, oh) || !Digits(text, 31, 2, om))
    return std::nullopt;
  if (om > 59 || oh * 60 + om > kMaxOffsetMinutes) return std::nullopt;
  const int offset = static_cast<int>((sign == '-' ? -1 : 1) * (oh * 60 + om));
  // Local time is UTC plus the offset, so 10:00 at +02:00 is stored as 08:00 UTC.
  const int64_t utc = wall->utcTicks_ - int64_t(offset) * kTicksPerMinute;
  // Refused, not clamped: 0001-01-01 01:00 at +02:00 would fall before the first tick.
  if (utc < 0 || utc > kMaxTicks) return std::nullopt;
  DateTime t;
  // An offset of +00:00 also stays Local, so it is written back as an offset and not as "Z".
  t.kind_ = Kind::Local;
  t.offsetMinutes_ = offset;
  t.utcTicks_ = utc;
  return t;
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  // Compares instants whatever the two offsets are; the result is negative when the argument is
  // the later one.
  return static_cast<double>(utcTicks_ - earlier.utcTicks_) / kTicksPerSecond;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  DateTime t = *this;
  const int64_t off = OffsetTicks();
  // The same bounds as in ToOffset, so a local value stays in range in both UTC and local time.
  const int64_t lo = std::max<int64_t>(0, -off);
  const int64_t hi = std::min(kMaxTicks, kMaxTicks - off);
  // Saturate instead of overflowing: both bounds lie well inside int64.
  if (ticks > hi - utcTicks_) t.utcTicks_ = hi;
  else if (ticks < lo - utcTicks_) t.utcTicks_ = lo;
  else t.utcTicks_ = utcTicks_ + ticks;
  return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN passes through a clamp unchanged and has no meaningful rounding, so it is caught first and
  // adds nothing.
  if (std::isnan(seconds)) return *this;
  // Clamped while still a double, because llround has no defined result for values beyond its
  // integer type. An infinite amount thus ends at the bound AddTicks allows.
  const double ticks = std::clamp(seconds * kTicksPerSecond, -double(kMaxTicks), double(kMaxTicks));
  return AddTicks(std::llround(ticks));
}

DateTime DateTime::AddHours(double hours) const {
  if (std::isnan(hours)) return *this;
  // The limit of 1e12 hours reaches far past the year 9999, so clamping here does not change where
  // the result saturates.
  return AddSeconds(std::clamp(hours, -1e12, 1e12) * 3600.0);
}
