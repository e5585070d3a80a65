// The daily puzzle's draw from the date, and the days finished.
#include "core/DailyPuzzle.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "board/BoardCode.h"
#include "board/BoardRandom.h"
#include "core/JsonText.h"

namespace {

std::chrono::sys_days ToDays(const CalendarDate& d) {
  return std::chrono::sys_days(std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
                               std::chrono::day{static_cast<unsigned>(d.day)});
}

CalendarDate FromDays(std::chrono::sys_days days) {
  const std::chrono::year_month_day ymd(days);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Stays the same across releases: a change gives every player another board that day.
constexpr uint64_t kDailyStream = 0x4441494C59ull;

}  // namespace

// The zero padding makes text order equal date order for four-digit years, which LongestStreak
// needs when it walks the map.
std::string CalendarDate::Key() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// Takes exactly the ten-character form and only real dates: "2024-02-29" is read, "2023-02-29"
// gives nullopt.
std::optional<CalendarDate> CalendarDate::FromKey(std::string_view key) {
  if (key.size() != 10 || key[4] != '-' || key[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
      // -1 marks a non-digit; the checks for values below 1 then turn it into nullopt.
      if (key[i] < '0' || key[i] > '9') return -1;
      v = v * 10 + (key[i] - '0');
    }
    return v;
  };
  const CalendarDate d{number(0, 4), number(5, 2), number(8, 2)};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

// Adding to a serial day count carries over month and year ends: 2024-02-28 plus 1 is 2024-02-29.
CalendarDate CalendarDate::AddDays(int days) const { return FromDays(ToDays(*this) + std::chrono::days(days)); }

int CalendarDate::Weekday() const {
  // ISO numbering runs from 1 for Monday to 7 for Sunday.
  return static_cast<int>(std::chrono::weekday(ToDays(*this)).iso_encoding()) - 1;
}

int CalendarDate::DaysInMonth(int year, int month) {
  const auto last = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// One generator yields difficulty, category and seed in that order. Reordering the draws, or
// changing either count, can change the board of a date.
DailyDraw DrawDaily(const CalendarDate& date, int difficultyCount, int categoryCount) {
  // The date becomes one decimal number before mixing: 2027-01-02 gives 20270102.
  BoardRandom random((static_cast<uint64_t>(date.year) * 10000 + date.month * 100 + date.day) ^ (kDailyStream << 24));
  DailyDraw draw;
  draw.difficulty = difficultyCount > 0 ? random.Range(difficultyCount) : 0;
  draw.category = categoryCount > 0 ? random.Range(categoryCount) : 0;
  // Keeps only the low kSeedBits bits, as many as a board code has for its seed.
  draw.seed = static_cast<uint32_t>(random.Next()) & ((1u << BoardCodeFields::kSeedBits) - 1);
  return draw;
}

std::optional<double> DailyRecord::TimeOf(const CalendarDate& date) const {
  const auto it = days_.find(date.Key());
  if (it == days_.end()) return std::nullopt;
  return it->second;
}

// emplace leaves an existing entry alone, and negative seconds are stored as 0.
void DailyRecord::Finish(const CalendarDate& date, double seconds) { days_.emplace(date.Key(), std::max(0.0, seconds)); }

int DailyRecord::CurrentStreak(const CalendarDate& today) const {
  // An unfinished today does not break the streak: with the two days before it finished, the
  // result is 2.
  CalendarDate day = IsFinished(today) ? today : today.AddDays(-1);
  int streak = 0;
  while (IsFinished(day)) {
    ++streak;
    day = day.AddDays(-1);
  }
  return streak;
}

int DailyRecord::LongestStreak() const {
  int longest = 0, run = 0;
  std::optional<CalendarDate> previous;
  for (const auto& [key, seconds] : days_) {  // keys sort by date
    const auto date = CalendarDate::FromKey(key);
    if (!date) continue;
    // The first date or one after a gap starts a run at 1: Jan 30, Jan 31, Feb 1, Feb 3 give 1, 2,
    // 3, 1, so the longest is 3.
    run = previous && previous->AddDays(1) == *date ? run + 1 : 1;
    longest = std::max(longest, run);
    previous = date;
  }
  return longest;
}

// Seconds are narrowed to float, so a time read back may differ slightly from the one in memory.
void DailyRecord::Write(JsonTextWriter& w) const {
  w.BeginObject();
  for (const auto& [key, seconds] : days_) {
    w.Key(key);
    w.Float(static_cast<float>(seconds));
  }
  w.EndObject();
}

// Replaces the whole record; anything but an object leaves it empty. Negative times become 0, as
// in Finish.
void DailyRecord::Read(const nlohmann::json& days) {
  days_.clear();
  if (!days.is_object()) return;
  for (const auto& [key, value] : days.items())
    if (const auto date = CalendarDate::FromKey(key); date && value.is_number())
      days_[date->Key()] = std::max(0.0, value.get<double>());
}
