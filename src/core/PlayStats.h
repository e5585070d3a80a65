#pragma once
// What the statistics screen shows, kept in the save file: boards finished per mode and
// difficulty, times per difficulty, hints used, boards per day and the daily puzzles.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/DailyPuzzle.h"

class JsonTextWriter;

// "0:42", "12:05", "1:02:03": a time played, rounded down to the second.
std::string FormatPlayTime(double seconds);

class PlayStats {
 public:
  struct Times {
    int boards = 0;
    double best = 0;   // seconds
    double total = 0;  // seconds
    double Average() const { return boards > 0 ? total / boards : 0; }
  };

  // A finished board; true when its time is the best of its difficulty (not the first board).
  bool BoardFinished(const std::string& mode, const std::string& difficulty, double seconds, const CalendarDate& day);
  void HintUsed() { ++hints_; }

  int Boards(const std::string& mode, const std::string& difficulty) const;
  const Times* TimesOf(const std::string& difficulty) const;
  int BoardsOn(const CalendarDate& day) const;
  int Hints() const { return hints_; }
  DailyRecord& Daily() { return daily_; }
  const DailyRecord& Daily() const { return daily_; }
  bool Empty() const { return boards_.empty() && hints_ == 0 && daily_.Days().empty(); }

  void Write(JsonTextWriter& w) const;
  // Leaves out what it cannot read: a damaged member costs that member only.
  void Read(const nlohmann::json& stats);

  // Days kept for the chart; older ones are dropped when a board is finished.
  static constexpr int kDaysKept = 62;

 private:
  std::map<std::string, std::map<std::string, int>> boards_;  // mode -> difficulty -> boards
  std::map<std::string, Times> times_;
  std::map<std::string, int> days_;  // date key -> boards
  int hints_ = 0;
  DailyRecord daily_;
};
