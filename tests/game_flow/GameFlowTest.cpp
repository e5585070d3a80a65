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

}  // namespace
