// The statistics kept in the save file.
#include "core/PlayStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"

std::string FormatPlayTime(double seconds) {
  // The clamp keeps negative times at 0:00 and caps long ones at 99:59:59, so the text fits its
  // buffer. With 3723 seconds the hours are 3723 / 3600 = 1, the minutes 62 % 60 = 2 and the
  // seconds 3, giving "1:02:03".
  const auto total = static_cast<long long>(std::floor(std::max(0.0, std::min(seconds, 359999.0))));
  char text[24];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  return text;
}

bool PlayStats::BoardFinished(const std::string& mode, const std::string& difficulty, double seconds,
                              const CalendarDate& day) {
  seconds = std::max(0.0, seconds);
  ++boards_[mode][difficulty];
  Times& t = times_[difficulty];
  // Judged before the next line overwrites t.best. The first board sets the best time but returns
  // false, and so does a time that merely equals the best.
  const bool best = t.boards > 0 && seconds < t.best;
  if (t.boards == 0 || seconds < t.best) t.best = seconds;
  ++t.boards;
  t.total += seconds;
  ++days_[day.Key()];
  // Keys are compared as text, which works only while they sort in date order. The oldest day
  // itself stays, so the chart can hold the finished day and the 62 days before it.
  const std::string oldest = day.AddDays(-kDaysKept).Key();
  std::erase_if(days_, [&](const auto& entry) { return entry.first < oldest; });
  return best;
}

int PlayStats::Boards(const std::string& mode, const std::string& difficulty) const {
  const auto m = boards_.find(mode);
  if (m == boards_.end()) return 0;
  const auto d = m->second.find(difficulty);
  return d == m->second.end() ? 0 : d->second;
}

// Null until a board of that difficulty is counted. The pointer leads into the map: later boards
// update what it shows, but Read replaces the map and leaves it dangling.
const PlayStats::Times* PlayStats::TimesOf(const std::string& difficulty) const {
  const auto it = times_.find(difficulty);
  return it == times_.end() ? nullptr : &it->second;
}

int PlayStats::BoardsOn(const CalendarDate& day) const {
  const auto it = days_.find(day.Key());
  return it == days_.end() ? 0 : it->second;
}

void PlayStats::Write(JsonTextWriter& w) const {
  w.BeginObject();
  w.Key("Boards");
  w.BeginObject();
  for (const auto& [mode, byDifficulty] : boards_) {
    w.Key(mode);
    w.BeginObject();
    for (const auto& [difficulty, n] : byDifficulty) {
      w.Key(difficulty);
      w.Int(n);
    }
    w.EndObject();
  }
  w.EndObject();
  w.Key("Times");
  w.BeginObject();
  for (const auto& [difficulty, t] : times_) {
    w.Key(difficulty);
    w.BeginObject();
    w.Key("Boards"); w.Int(t.boards);
    // Times are narrowed to float here, so a large total comes back from the save slightly
    // rounded.
    w.Key("Best"); w.Float(static_cast<float>(t.best));
    w.Key("Total"); w.Float(static_cast<float>(t.total));
    w.EndObject();
  }
  w.EndObject();
  w.Key("Days");
  w.BeginObject();
  for (const auto& [day, n] : days_) {
    w.Key(day);
    w.Int(n);
  }
  w.EndObject();
  w.Key("Hints"); w.Int(hints_);
  w.Key("Daily");
  daily_.Write(w);
  w.EndObject();
}

void PlayStats::Read(const nlohmann::json& stats) {
  *this = PlayStats{};
  if (!stats.is_object()) return;
  // Anything but a whole number counts as 0, and negative numbers are raised to 0. The callers
  // then cap the result, so 3000000000 becomes 2147483647 instead of wrapping when cast to int.
  auto count = [](const nlohmann::json& v) { return v.is_number_integer() ? std::max<int64_t>(0, v.get<int64_t>()) : 0; };
  auto seconds = [](const nlohmann::json& v) { return v.is_number() ? std::max(0.0, v.get<double>()) : 0.0; };
  if (const auto it = stats.find("Boards"); it != stats.end() && it->is_object())
    for (const auto& [mode, byDifficulty] : it->items())
      if (byDifficulty.is_object())
        for (const auto& [difficulty, n] : byDifficulty.items())
          if (count(n) > 0) boards_[mode][difficulty] = static_cast<int>(std::min<int64_t>(count(n), INT32_MAX));
  if (const auto it = stats.find("Times"); it != stats.end() && it->is_object())
    for (const auto& [difficulty, t] : it->items()) {
      // The test for "Boards" has to come first: operator[] on a const json value must not be
      // asked for a key that is absent.
      if (!t.is_object() || !t.contains("Boards")) continue;
      Times times;
      times.boards = static_cast<int>(std::min<int64_t>(count(t["Boards"]), INT32_MAX));
      times.best = t.contains("Best") ? seconds(t["Best"]) : 0;
      times.total = t.contains("Total") ? seconds(t["Total"]) : 0;
      // An entry without boards is dropped, so TimesOf gives null for it, as for a difficulty
      // never played.
      if (times.boards > 0) times_[difficulty] = times;
    }
  if (const auto it = stats.find("Days"); it != stats.end() && it->is_object())
    for (const auto& [day, n] : it->items())
      if (const auto date = CalendarDate::FromKey(day); date && count(n) > 0)
        days_[date->Key()] = static_cast<int>(std::min<int64_t>(count(n), INT32_MAX));
  // A missing member leaves the zero set by the reset at the top.
  if (const auto it = stats.find("Hints"); it != stats.end())
    hints_ = static_cast<int>(std::min<int64_t>(count(*it), INT32_MAX));
  if (const auto it = stats.find("Daily"); it != stats.end()) daily_.Read(*it);
}
