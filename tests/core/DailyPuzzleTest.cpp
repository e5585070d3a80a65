// The daily puzzle: one board per local date for every player, the days finished, the
// streaks, and the statistics kept with them in the save file.
#include <gtest/gtest.h>

#include <set>

#include "ControllerOnMemory.h"
#include "core/BoardForm.h"
#include "core/ResultShare.h"

using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;

namespace {

class DailyPuzzle : public fixture::SavedController {
 protected:
  DailyPuzzle() : SavedController("daily") {}
  // The fixture's controller is destroyed first, so its save is written before the new one reads
  // it. The daily mode is added at the end, which keeps the indices of the other modes. The caller
  // owns the result and may store it in c or hold it locally.
  std::unique_ptr<WordSearchController> MakeDaily(std::optional<uint64_t> seed = std::nullopt) {
    c.reset();
    auto cat = fixture::StandardCatalog(dir);
    auto daily = fixture::Mode("Daily", catalog::ModeInfo::SortType::Alphabetical);
    daily.isDaily = true;
    cat.modeInfos.push_back(daily);
    auto made = std::make_unique<WordSearchController>(cat, services);
    made->SetBoardSeed(seed);
    return made;
  }
  static void Solve(WordSearchController& w) {
    // The word list is copied, so the loop does not depend on the board while SetWordFound changes
    // the game. The last word completes the board.
    const auto words = w.ActiveBoard()->usedWords;
    for (const auto& word : words) w.SetWordFound(word);
  }
  static std::string Played(WordSearchController& w, const CalendarDate& date) {
    w.StartDailyPuzzle(date);
    WaitForBoard(w);
    // An empty text means no board was made, so callers check for it before comparing two results.
    return w.ActiveBoard() ? BoardFormText(*w.ActiveBoard()) : std::string();
  }
};

TEST_F(DailyPuzzle, EveryPlayerGetsTheSameBoardOnADateAndAnotherTheNextDay) {
  const CalendarDate day{2027, 1, 2};
  auto first = MakeDaily(1);
  first->StartCategory(0);  // another history: recent words, another seed
  WaitForBoard(*first);
  const std::string board = Played(*first, day);
  ASSERT_FALSE(board.empty());
  EXPECT_TRUE(first->ActiveMode()->isDaily);
  EXPECT_EQ(first->ActiveDailyDate(), day);
  const auto code = first->ActiveBoardCode();
  // This player has another seed and has not played the extra board, so the date is all the two
  // have in common.
  auto second = MakeDaily(99);
  EXPECT_EQ(Played(*second, day), board);
  EXPECT_EQ(second->ActiveBoardCode(), code);

  // Over a month every date has its own board, some in the locked category too.
  std::set<std::string> boards;
  std::set<std::string> categories;
  // The boards are collected in a set, where a repeated one would leave fewer than 30.
  for (int d = 0; d < 30; ++d) {
    boards.insert(Played(*second, day.AddDays(d)));
    categories.insert(second->ActiveCategory()->categoryName);
  }
  EXPECT_EQ(boards.size(), 30u);
  EXPECT_TRUE(categories.count("fruits")) << "a daily board may be in a category the player has not unlocked";
  // Any other board is no daily one.
  second->StartCategory(0);
  // This is checked before the new board has arrived: the daily date goes as soon as another board
  // is started.
  EXPECT_FALSE(second->ActiveDailyDate());
  WaitForBoard(*second);
}

TEST_F(DailyPuzzle, StreaksCountConsecutiveFinishedDays) {
  struct Case {
    std::vector<int> finished;  // days of January 2027
    int today;
    int current, longest;
  };
  // With 7, 8 and 10 finished, the gap on the 9th leaves a current streak of 1 on the 10th, while
  // 7 and 8 keep the longest at 2. With the 8th as the last day, neither today nor yesterday is
  // finished on the 10th, so the current streak is 0.
  for (const Case& k : std::vector<Case>{
           {{}, 10, 0, 0},
           {{10}, 10, 1, 1},
           {{8, 9}, 10, 2, 2},         // today still open: the streak runs to yesterday
           {{7, 8, 10}, 10, 1, 2},
           {{1, 2, 3, 4, 8}, 10, 0, 4},
           {{30, 31}, 31, 2, 2},
       }) {
    DailyRecord record;
    for (int d : k.finished) record.Finish({2027, 1, d}, 60);
    EXPECT_EQ(record.CurrentStreak({2027, 1, k.today}), k.current) << k.today;
    EXPECT_EQ(record.LongestStreak(), k.longest);
  }
  DailyRecord across;
  across.Finish({2026, 12, 31}, 1);
  across.Finish({2027, 1, 1}, 1);
  EXPECT_EQ(across.CurrentStreak({2027, 1, 1}), 2) << "across a year's end";
}

TEST_F(DailyPuzzle, AFinishedDailyIsRecordedWithItsTimeAndKeptAcrossARestart) {
  clock.Set(*DateTime::FromUtcParts(2027, 1, 2, 9, 0, 0));
  const CalendarDate today{2027, 1, 2};
  c = MakeDaily();
  ASSERT_EQ(c->Today(), today);
  c->StartDailyPuzzle(today);
  WaitForBoard(*c);
  // 95 steps of one second are the playing time, which the shared text shows as 1:35. The clock
  // service only gives the date.
  for (int i = 0; i < 95; ++i) c->Update(1.0f);
  Solve(*c);
  ASSERT_EQ(c->ActiveBoardState(), BoardState::Completed);
  const std::string share = ResultShareText(*c, "https://page");
  EXPECT_NE(share.find("2027-01-02"), std::string::npos) << share;
  EXPECT_NE(share.find("1:35"), std::string::npos) << share;
  EXPECT_NE(share.find("streak of 1 day"), std::string::npos) << share;
  EXPECT_NE(share.find(*c->ActiveBoardCode()), std::string::npos) << share;
  EXPECT_NE(share.find("https://page"), std::string::npos) << share;

  // A replay the same day keeps the first time.
  c->StartDailyPuzzle(today);
  WaitForBoard(*c);
  // The replay is solved without any Update, so its time would be 0. Finding 95 after the restart
  // proves that the first time was not replaced by a better one.
  Solve(*c);
  c = MakeDaily();
  const DailyRecord& record = c->Stats().Daily();
  ASSERT_TRUE(record.IsFinished(today));
  EXPECT_NEAR(*record.TimeOf(today), 95, 0.01);
  // Asked on the next day, the streak is still 1, because a day that is not over does not break
  // it.
  EXPECT_EQ(record.CurrentStreak(today.AddDays(1)), 1);
  // The replay does count as a board played, so the day has two.
  EXPECT_EQ(c->Stats().BoardsOn(today), 2);
}

TEST_F(DailyPuzzle, StatisticsCountBoardsTimesAndHintsAndSurviveARestart) {
  clock.Set(*DateTime::FromUtcParts(2027, 1, 2, 9, 0, 0));
  c = MakeDaily();
  // Plays and solves one board in the given number of seconds and tells whether it beat the best
  // time.
  auto play = [&](int mode, int difficulty, int seconds) {
    c->SetSelectedMode(mode);
    c->SetSelectedDifficulty(difficulty);
    c->StartCategory(0);
    WaitForBoard(*c);
    for (int i = 0; i < seconds; ++i) c->Update(1.0f);
    Solve(*c);
    return c->LastBoardWasBestTime();
  };
  EXPECT_FALSE(play(0, 0, 50)) << "a first board sets the time, it beats none";
  EXPECT_TRUE(play(0, 0, 30));
  // Times are kept by difficulty across modes: this Sequential board is measured against the 30
  // seconds from Normal. The three give a best of 30 and an average of (50 + 30 + 40) / 3 = 40.
  EXPECT_FALSE(play(2, 0, 40));
  // This board is never finished, so its hint is counted but the day stays at three boards.
  c->StartCategory(0);
  WaitForBoard(*c);
  c->OnClickHints();
  c->OnClickHints();  // the same mark: one hint
  c = MakeDaily();
  const PlayStats& s = c->Stats();
  EXPECT_EQ(s.Boards("Normal", "Easy"), 2);
  EXPECT_EQ(s.Boards("Sequential", "Easy"), 1);
  ASSERT_TRUE(s.TimesOf("Easy"));
  EXPECT_EQ(s.TimesOf("Easy")->boards, 3);
  EXPECT_NEAR(s.TimesOf("Easy")->best, 30, 0.01);
  EXPECT_NEAR(s.TimesOf("Easy")->Average(), 40, 0.01);
  EXPECT_EQ(s.Hints(), 1);
  EXPECT_EQ(s.BoardsOn({2027, 1, 2}), 3);
}

TEST_F(DailyPuzzle, TheTimeRunsOnlyWhileTheBoardIsShownAndNotPaused) {
  c = MakeDaily();
  bool shown = true, paused = false;
  c->screenHooks.isGameScreenShown = [&] { return shown; };
  c->screenHooks.isPaused = [&] { return paused; };
  c->StartCategory(0);
  WaitForBoard(*c);
  c->Update(2);
  paused = true;
  c->Update(5);
  paused = false;
  shown = false;
  c->Update(5);
  shown = true;
  c->Update(1);
  // Only the 2 seconds and the 1 second count; the 5 while paused and the 5 with the screen hidden
  // do not.
  EXPECT_FLOAT_EQ(c->ElapsedSeconds(), 3);
}

TEST(PlayStatsForm, ADamagedMemberCostsThatMemberOnly) {
  PlayStats s;
  // Each bad member sits beside a good one that must survive. A negative best time becomes 0, a
  // text in place of a number counts as 0, and a key that is no real date, such as 30 February, is
  // dropped.
  s.Read(nlohmann::json::parse(R"({"Boards": {"Normal": {"Easy": 3, "Hard": "x"}, "Timed": 5},
      "Times": {"Easy": {"Boards": 3, "Best": -4, "Total": 90}, "Hard": 7},
      "Days": {"2027-01-02": 2, "2027-02-30": 1, "soon": 4}, "Hints": "many",
      "Daily": {"2027-01-01": 61.5, "yesterday": 3}})"));
  EXPECT_EQ(s.Boards("Normal", "Easy"), 3);
  EXPECT_EQ(s.Boards("Normal", "Hard"), 0);
  ASSERT_TRUE(s.TimesOf("Easy"));
  EXPECT_EQ(s.TimesOf("Easy")->best, 0);
  EXPECT_FALSE(s.TimesOf("Hard"));
  EXPECT_EQ(s.BoardsOn({2027, 1, 2}), 2);
  EXPECT_EQ(s.Hints(), 0);
  EXPECT_EQ(s.Daily().Days().size(), 1u);
  EXPECT_EQ(FormatPlayTime(0), "0:00");
  // Parts of a second are cut off, not rounded, so 95.9 stays 1:35. Hours appear only when needed:
  // 3723 is 3600 + 120 + 3, or 1:02:03.
  EXPECT_EQ(FormatPlayTime(95.9), "1:35");
  EXPECT_EQ(FormatPlayTime(3723), "1:02:03");
}

}  // namespace
