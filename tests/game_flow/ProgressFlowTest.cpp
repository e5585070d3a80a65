// A player's first session from a fresh data folder, then a restart on the same folder.
#include "GameFixture.h"

#include <map>

namespace {

using BoardState = WordSearchController::BoardState;
using PCT = WordSearchController::PlayCountType;

TEST_F(GameFixture, FirstSessionProgressSurvivesARestart) {
  Start();
  PlayFirstBoard();
  auto* c = &game->Controller();
  ASSERT_TRUE(c->SelectedMode()->isDaily);  // the first avatar's path plays the last mode
  SolveBoard();
  ASSERT_EQ(c->ActiveBoardState(), BoardState::Completed);
  Frames(60);

  // Back out to the mode screen (the daily board leads back to the daily screen first),
  // choose the normal mode, buy a locked category.
  game->BackKey();
  Frames(40);
  EXPECT_EQ(Screen(), "modedaily");
  game->BackKey();
  Frames(40);
  EXPECT_EQ(Screen(), "mode");
  ASSERT_TRUE(Tap("mode/modes/Normal"));
  Frames(40);
  EXPECT_EQ(Screen(), "modedetail");
  const int before = c->GetCoins();
  ASSERT_FALSE(c->GetUnLockCategory("Vegetables"));
  ASSERT_TRUE(Tap("modedetail/categories/content/Vegetables"));
  Frames(30);
  ASSERT_TRUE(Tap("categoryUnlock/content/panel/unlock"));
  Frames(90);
  EXPECT_TRUE(c->GetUnLockCategory("Vegetables"));
  EXPECT_TRUE(c->GetBadgeCategory("Vegetables"));
  EXPECT_EQ(c->GetCoins(), before - 150);

  // Without enough coins the unlock is refused and the missing amount is shown.
  c->SetCoins(100);
  ASSERT_TRUE(Tap("modedetail/categories/content/Ocean"));
  Frames(30);
  Tap("categoryUnlock/content/panel/unlock");
  Frames(30);
  EXPECT_FALSE(c->GetUnLockCategory("Ocean"));
  EXPECT_NE(game->FindVisible("needCoins/content/panel"), nullptr);
  EXPECT_EQ(c->GetCoins(), 100);
  c->SetCoins(before - 150);
  for (const char* close : {"needCoins/content/panel/close", "needCoins/content/panel/ok",
                            "categoryUnlock/content/panel/close"}) {
    if (game->FindVisible(close)) Tap(close);
    Frames(20);
  }

  // The daily screen: claim day 1, then play on.
  ASSERT_TRUE(Tap("modedetail/back"));
  Frames(40);
  ASSERT_TRUE(Tap("mode/modes/Daily"));
  Frames(60);
  EXPECT_EQ(Screen(), "modedaily");
  const int coinsBeforeClaim = c->GetCoins();
  ASSERT_TRUE(Tap("modedaily/rewards/claim"));
  Frames(90);
  EXPECT_EQ(prefs.GetInt("LastReward"), 1);
  EXPECT_EQ(c->GetPlayCount(PCT::DailyCheck, "MaxDaily"), 1);
  EXPECT_GT(c->GetCoins(), coinsBeforeClaim);
  for (const char* close : {"dailyNewChar/content/panel/close", "notice/content/panel/ok"}) {
    if (game->FindVisible(close)) Tap(close);
    Frames(20);
  }
  ASSERT_TRUE(Tap("modedaily/continue"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  WaitForBoard();
  if (game->FindVisible("game/talk")) Tap("game/talk");
  // Find one word, then leave the app with the board unfinished.
  const Board board = c->ActiveBoard()->Copy();
  const auto& p = *board.wordPlacements.front();
  ASSERT_TRUE(Drag(p.startingPosition.row, p.startingPosition.col, p.EndPosition().row, p.EndPosition().col));
  ASSERT_EQ(c->FoundWords().size(), 1u);
  const int coins = c->GetCoins();
  const int hints = c->GetHints();
  const auto counters = c->PlayCounters();
  const auto badges = c->BadgeCategorys();
  const auto bought = c->BuyCategorys();
  game->RequestQuit();
  game.reset();

  // The same data folder again.
  Start();
  Frames(10);
  c = &game->Controller();
  EXPECT_EQ(c->GetCoins(), coins);
  EXPECT_EQ(c->GetHints(), hints);
  EXPECT_TRUE(c->GetUnLockCategory("Vegetables"));
  EXPECT_EQ(c->BuyCategorys(), bought);
  EXPECT_EQ(c->BadgeCategorys(), badges);  // (a board of the bought category would have cleared its badge)
  EXPECT_TRUE(c->newcomer);
  EXPECT_EQ(prefs.GetInt("LastReward"), 1);
  // Every counter is back (the title counts this run's first showing on top).
  std::map<std::string, int> after(c->PlayCounters().begin(), c->PlayCounters().end());
  for (const auto& [key, count] : counters) {
    if (key == "Result-FirstStart") EXPECT_EQ(after[key], count + 1);
    else EXPECT_EQ(after[key], count) << key;
  }
  ASSERT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  ASSERT_NE(c->ActiveBoard(), nullptr);
  EXPECT_EQ(c->ActiveBoard()->boardCharacters, board.boardCharacters);
  EXPECT_EQ(c->FoundWords().size(), 1u);
}

}  // namespace
