// The whole game from start-up: screens, navigation and play, driven like a player.
#include "GameFixture.h"

namespace {

using BoardState = WordSearchController::BoardState;

TEST_F(GameFixture, StartsOnTheTitle) {
  Start();
  Frames(5);
  EXPECT_EQ(Screen(), "title");
  EXPECT_EQ(game->DumpState()["coins"], 500);
}

TEST_F(GameFixture, NewcomerPicksAnAvatarAndCompletesABoardByDragging) {
  Start();
  Frames(30);
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  EXPECT_EQ(Screen(), "pickchar");
  ASSERT_TRUE(Tap("newcomer/content/panel/collect"));
  Frames(40);
  EXPECT_EQ(game->Controller().GetCoins(), 2500);
  EXPECT_EQ(game->Controller().GetHints(), 51);
  EXPECT_TRUE(game->Controller().newcomer);

  ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  WaitForBoard();
  ASSERT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive);
  EXPECT_EQ(game->Controller().ActiveCategory()->categoryName,
            game->Controller().CharInfos().front().charCategoryName);
  // The avatar's speech bubble holds the board until the player closes it.
  ASSERT_TRUE(Tap("game/talk"));
  Frames(20);
  const int coins = game->Controller().GetCoins();
  SolveBoard();
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::Completed);
  EXPECT_GT(game->Controller().GetCoins(), coins);
  Frames(60);
  EXPECT_NE(game->FindVisible("youWin/content/panel"), nullptr);
}

}  // namespace
