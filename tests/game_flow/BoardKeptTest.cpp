// A board is never thrown away unasked: left by Back or the pause menu it stays to be
// continued (also over a restart); a new board over one with found words asks first.
#include "GameFixture.h"

namespace {

using BoardState = WordSearchController::BoardState;

class BoardKept : public GameFixture {
 protected:
  bool Shown(std::string_view path) const { return game->FindVisible(path) != nullptr; }
  void Back() {
    game->BackKey();
    Frames(40);
  }
  // The first board in play with one word found.
  void FindOneWord() {
    PlayFirstBoard();
    const Board board = game->Controller().ActiveBoard()->Copy();
    const auto& p = board.wordPlacements.front();
    const Position end = p->EndPosition();
    ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
    Frames(30);
    ASSERT_EQ(game->Controller().FoundWords().size(), 1u);
  }
  // From the first board back to the title, as Back leads.
  void BackToTitle() {
    Back();
    Back();
    Back();
    ASSERT_EQ(Screen(), "title");
  }
  // From the board to a category of the normal mode, tapped.
  void TapACategory() {
    Back();  // the daily board leads back to the daily screen
    Back();
    ASSERT_EQ(Screen(), "mode");
    ASSERT_TRUE(Tap("mode/modes/Normal"));
    Frames(40);
    ASSERT_TRUE(Tap("modedetail/categories/content/Animals"));
    Frames(40);
  }
};

TEST_F(BoardKept, ANewBoardOverFoundWordsAsksAndContinueKeepsThem) {
  Start();
  FindOneWord();
  const std::string board = game->DumpBoard();
  const auto found = game->Controller().FoundWords();
  TapACategory();
  ASSERT_TRUE(Shown("boardChoice/content/panel/continue")) << "nothing asked before the board was replaced";
  EXPECT_EQ(game->DumpBoard(), board);
  EXPECT_EQ(Screen(), "modedetail");

  ASSERT_TRUE(Tap("boardChoice/content/panel/continue"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  EXPECT_EQ(game->DumpBoard(), board);
  EXPECT_EQ(game->Controller().FoundWords(), found);
  EXPECT_TRUE(game->Controller().SelectedMode()->isDaily) << "the board's own mode, for its way back";

  TapACategory();
  ASSERT_TRUE(Tap("boardChoice/content/panel/new"));
  Frames(40);
  WaitForBoard();
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->DumpBoard(), board);
  EXPECT_TRUE(game->Controller().FoundWords().empty());
  EXPECT_FALSE(game->Controller().SelectedMode()->isDaily);
}

TEST_F(BoardKept, ABoardWithoutFoundWordsIsReplacedWithoutAQuestion) {
  Start();
  PlayFirstBoard();
  const std::string board = game->DumpBoard();
  TapACategory();
  EXPECT_FALSE(Shown("boardChoice/content/panel/continue"));
  WaitForBoard();
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->DumpBoard(), board);
}

TEST_F(BoardKept, APauseQuitLeavesTheBoardContinuableOverARestart) {
  Start();
  FindOneWord();
  const std::string board = game->DumpBoard();
  ASSERT_TRUE(Tap("game/pause"));
  Frames(30);
  ASSERT_TRUE(Tap("pauseMenu/content/panel/quit"));
  Frames(40);
  ASSERT_NE(Screen(), "game");
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive);
  ASSERT_TRUE(Shown("continue")) << "the screen left to offers Continue";

  Start();  // the same data folder
  Frames(30);
  ASSERT_TRUE(Tap("title/continue"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  EXPECT_EQ(game->DumpBoard(), board);
  EXPECT_EQ(game->Controller().FoundWords().size(), 1u);
}

TEST_F(BoardKept, ACodeOverFoundWordsAsksFirst) {
  Start();
  FindOneWord();
  const std::string board = game->DumpBoard();
  auto& c = game->Controller();
  const std::optional<std::string> code = c.BoardCodeFor(0, 0, 0, 1234);
  ASSERT_TRUE(code);
  ASSERT_NO_FATAL_FAILURE(BackToTitle());
  ASSERT_TRUE(Tap("title/enterCode"));
  Frames(30);
  game->TypeText(*code + "\n");
  Frames(30);
  ASSERT_TRUE(Shown("boardChoice/content/panel/new"));
  EXPECT_EQ(game->DumpBoard(), board);
  ASSERT_TRUE(Tap("boardChoice/content/panel/new"));
  Frames(40);
  WaitForBoard();
  EXPECT_EQ(Screen(), "game");
  EXPECT_EQ(c.ActiveBoardCode(), code);
}

// The picker's avatar over a board with found words: "Start the new one" starts the
// avatar's topic after the question, when the tap that asked has long returned.
TEST_F(BoardKept, AnAvatarOverFoundWordsStartsItsTopicOnceAnswered) {
  Start();
  FindOneWord();
  const std::string board = game->DumpBoard();
  ASSERT_NO_FATAL_FAILURE(BackToTitle());
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
  Frames(30);
  ASSERT_TRUE(Tap("boardChoice/content/panel/new"));
  Frames(40);
  WaitForBoard();
  auto& c = game->Controller();
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->DumpBoard(), board);
  EXPECT_TRUE(c.FoundWords().empty());
  ASSERT_NE(c.ActiveCategory(), nullptr);
  EXPECT_EQ(c.ActiveCategory()->categoryName, c.SelectedChar()->charCategoryName);
}

}  // namespace
