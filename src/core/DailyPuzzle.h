#pragma once
// The daily puzzle: one board per local date, the same for every player (its difficulty,
// category and seed are drawn from the date alone), and the record of the days finished
// that gives the streak and the calendar.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class JsonTextWriter;

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  auto operator<=>(const CalendarDate&) const = default;

  // "2027-01-02", the form the save file keeps.
  std::string Key() const;
  static std::optional<CalendarDate> FromKey(std::string_view key);
  CalendarDate AddDays(int days) const;
  // 0 for Monday to 6 for Sunday.
  int Weekday() const;
  static int DaysInMonth(int year, int month);
};

struct DailyDraw {
  int difficulty = 0;
  int category = 0;
  uint32_t seed = 0;  // a board code's seed
};

// The same draw on every device for one date; category among the first categoryCount.
DailyDraw DrawDaily(const CalendarDate& date, int difficultyCount, int categoryCount);

class DailyRecord {
 public:
  bool IsFinished(const CalendarDate& date) const { return days_.count(date.Key()) != 0; }
  // Seconds the first finish of that date took.
  std::optional<double> TimeOf(const CalendarDate& date) const;
  // Keeps the first finish of a date: a replay does not change the record.
  void Finish(const CalendarDate& date, double seconds);
  // Consecutive finished days up to today, or up to yesterday while today is still open.
  int CurrentStreak(const CalendarDate& today) const;
  int LongestStreak() const;
  const std::map<std::string, double>& Days() const { return days_; }

  void Write(JsonTextWriter& w) const;
  // Leaves out what it cannot read.
  void Read(const nlohmann::json& days);

 private:
  std::map<std::string, double> days_;  // date key -> seconds
};
