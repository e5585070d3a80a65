// The daily puzzle: the date's board for every player, and the local date it is read on.
#include <ctime>

#include "core/WordSearchController.h"
#include "platform/IClock.h"
#include "platform/Log.h"

CalendarDate WordSearchController::Today() const {
  if (services_.clock) {
    const DateTime now = services_.clock->NowLocal();
    return {now.Year(), now.Month(), now.Day()};
  }
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);  // the game's one thread reads it
  if (!local) return {1970, 1, 1};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

void WordSearchController::StartDailyPuzzle(const CalendarDate& date) {
  // The catalog's daily mode; a catalog without one plays it in the selected mode.
  int dailyMode = SelectedModeIndex();
  for (size_t i = 0; i < modeInfos.size(); ++i)
    if (modeInfos[i].isDaily) {
      dailyMode = static_cast<int>(i);
      break;
    }
  if (dailyMode < 0 || difficultyInfos.empty() || shippedCategoryCount_ == 0) {
    Log::Error("[WordSearchController] Cannot start the daily puzzle: no mode, difficulty or category.");
    return;
  }
  // Drawn among the shipped categories, which every player has: an own list never is one.
  const DailyDraw draw =
      DrawDaily(date, static_cast<int>(difficultyInfos.size()), static_cast<int>(shippedCategoryCount_));
  Log::Info("[WordSearchController] Daily puzzle {}: difficulty {}, category {}, seed {}", date.Key(), draw.difficulty,
            draw.category, draw.seed);
  if (selectedMode != &modeInfos[static_cast<size_t>(dailyMode)]) SetSelectedMode(dailyMode);
  SetSelectedDifficulty(draw.difficulty);
  codeSeed_ = draw.seed;
  pendingDailyDate_ = date;
  StartCategory(draw.category);
  codeSeed_.reset();
  pendingDailyDate_.reset();
}
