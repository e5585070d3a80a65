// The whole game from start-up: screens, navigation and play, driven like a player.
#include <fstream>

#include "GameFixture.h"
#include "platform/testing/TestShare.h"

namespace {

using BoardState = WordSearchController::BoardState;

TEST_F(GameFixture, StartsOnTheTitle) {
  Start();
  Frames(5);
  EXPECT_EQ(Screen(), "title");
  EXPECT_EQ(game->DumpState()["coins"], 500);
}

// Walks the steps of ToPicker and PlayFirstBoard by hand, so screen, coins and hints can be
// checked between taps.
TEST_F(GameFixture, NewcomerPicksAnAvatarAndCompletesABoardByDragging) {
  Start();
  Frames(30);
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  EXPECT_EQ(Screen(), "pickchar");
  ASSERT_TRUE(Tap("newcomer/content/panel/collect"));
  Frames(40);
  // The game starts with 500 coins, so 2500 here means the gift added 2000.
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
  // Read after the gift and before the first word, so a rise can only come from playing the board.
  const int coins = game->Controller().GetCoins();
  SolveBoard();
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::Completed);
  EXPECT_GT(game->Controller().GetCoins(), coins);
  Frames(60);
  EXPECT_NE(game->FindVisible("youWin/content/panel"), nullptr);
}

// The result's share ends with the game's page, as the title's share does.
TEST_F(GameFixture, AFinishedBoardIsSharedWithTheGamesPage) {
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / ("ws_flow_share_" + std::to_string(::getpid()));
  // Copying without an overwrite option fails on files that already exist, so leftovers go first.
  std::filesystem::remove_all(copy);
  std::filesystem::copy(WORDSEARCH_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the file is complete before Start
  // loads the catalog.
  std::ofstream(copy / "menus.json") << R"({"shareUrl": "https://play.wordfinders.net/ws"})";
  // Must be set before Start, which reads the content from this folder.
  contentFolder = copy.string();
  TestShare share;
  services.share = &share;
  Start();
  PlayFirstBoard();
  SolveBoard();
  Frames(60);
  ASSERT_TRUE(Tap("youWin/content/panel/share"));
  // The game holds a pointer to the local share, so it is destroyed while share still exists;
  // TearDown would come too late.
  game.reset();
  std::filesystem::remove_all(copy);
  ASSERT_EQ(share.shared.size(), 1u);
  EXPECT_TRUE(share.shared[0].ends_with("https://play.wordfinders.net/ws")) << share.shared[0];
}

}  // namespace
