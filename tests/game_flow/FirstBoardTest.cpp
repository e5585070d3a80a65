// A newcomer's first board: Easy on the title's way to it, with a hand showing a drag
// across the first word until the player's own first drag, once for good.
#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "board/Board.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"
#include "screens/UIScreenController.h"

namespace {
using BoardState = WordSearchController::BoardState;
}

class FirstBoard : public GameFixture {
 protected:
  WordSearchController& C() { return game->Controller(); }
  ui::Node* HowTo() { return game->FindVisible("game/howTo"); }
  const WordPlacement& FirstWord() {
    const Board& board = *C().ActiveBoard();
    for (const auto& p : board.wordPlacements)
      if (p->word == board.usedWords.front()) return *p;
    ADD_FAILURE() << "the first word has no placement";
    return *board.wordPlacements.front();
  }
  float DistanceToCell(const ui::Node& hand, const Position& cell) {
    const ui::Vec2 at = *game->GridCellCenter(cell.row, cell.col);
    const ui::Vec2 d = hand.WorldPivot() - at;
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
};

TEST_F(FirstBoard, TheHowToDragsAcrossTheFirstWordUntilThePlayersFirstDrag) {
  Start();
  C().SetSelectedDifficulty(static_cast<int>(C().DifficultyInfos().size()) - 1);  // Hard, left from a look around
  PlayFirstBoard();
  EXPECT_EQ(C().ActiveDifficulty(), &C().DifficultyInfos().front()) << "a newcomer's first board is Easy";

  ui::Node* howTo = HowTo();
  ASSERT_NE(howTo, nullptr);
  EXPECT_FALSE(howTo->FindPath("caption/text")->Get<ui::Text>()->text.empty());
  // The hand goes from the word's first letter to its last, again and again.
  const WordPlacement word = FirstWord();
  ui::Node& hand = *howTo->Find("hand");
  float nearStart = 1e9f, nearEnd = 1e9f;
  for (int i = 0; i < 3 * 60; ++i) {
    Frames(1);
    nearStart = std::min(nearStart, DistanceToCell(hand, word.startingPosition));
    nearEnd = std::min(nearEnd, DistanceToCell(hand, word.EndPosition()));
  }
  EXPECT_LT(nearStart, 4);
  EXPECT_LT(nearEnd, 4);
  // It takes no press: a drag through it selects the letters beneath.
  const Position end = word.EndPosition();
  ASSERT_TRUE(Drag(word.startingPosition.row, word.startingPosition.col, end.row, end.col));
  EXPECT_EQ(C().FoundWords().size(), 1u);
  EXPECT_EQ(HowTo(), nullptr);
  EXPECT_TRUE(C().tutorial);
  EXPECT_EQ(C().GetPlayCount(catalog::PlayCountType::Result, "TutorialComplete"), 1);

  // Once: not on the next board, nor after a restart.
  C().StartCategory(*C().ActiveCategory());
  WaitForBoard();
  EXPECT_EQ(HowTo(), nullptr);
  Start();
  Frames(30);
  EXPECT_TRUE(C().tutorial) << "kept in the save";
}

TEST_F(FirstBoard, LeftBeforeAnyDragItShowsAgainOnReturn) {
  Start();
  PlayFirstBoard();
  ASSERT_NE(HowTo(), nullptr);
  ASSERT_TRUE(Tap("game/back"));
  Frames(60);
  EXPECT_EQ(HowTo(), nullptr);
  EXPECT_FALSE(C().tutorial);
  UIScreenController::Instance().ContinueBoard();
  Frames(60);
  EXPECT_NE(HowTo(), nullptr);
}

TEST_F(FirstBoard, OnlyANewcomersBoardIsMadeEasy) {
  Start();
  PlayFirstBoard();
  SolveBoard();
  Frames(90);
  const int hard = static_cast<int>(C().DifficultyInfos().size()) - 1;
  C().SetSelectedDifficulty(hard);
  C().SelectNewcomerDifficulty();
  EXPECT_EQ(C().SelectedDifficultyIndex(), hard) << "a player who finished a board keeps the choice";
}

TEST_F(FirstBoard, TheFeaturedLayoutHasItsTourInstead) {
  Start(true);
  ToPicker();
  ASSERT_TRUE(Tap("pickchar/featuredList/content/Mia"));
  WaitForBoard();
  EXPECT_EQ(HowTo(), nullptr);
}

// The caption covers no letter of the grid, whatever the view's shape: a letter it hides is
// one the player cannot drag across.
class FirstBoardShape : public FirstBoard, public ::testing::WithParamInterface<ui::Vec2> {};

TEST_P(FirstBoardShape, TheCaptionCoversNoLetter) {
  Start();
  game->SetReferenceSize(ui::ReferenceSizeFor(GetParam().x, GetParam().y));
  PlayFirstBoard();
  ui::Node* howTo = HowTo();
  ASSERT_NE(howTo, nullptr);
  Frames(30);
  const ui::Rect caption = howTo->Find("caption")->WorldRect();
  const Board& board = *C().ActiveBoard();
  const ui::Vec2 a = *game->GridCellCenter(0, 0), b = *game->GridCellCenter(0, 1);
  const float half = (b.x - a.x) * 0.4f;  // a letter's extent about its cell's centre
  for (int r = 0; r < board.rowSize; ++r)
    for (int c = 0; c < board.columnSize; ++c) {
      const ui::Vec2 p = *game->GridCellCenter(r, c);
      const bool covered = p.x + half > caption.x && p.x - half < caption.x + caption.w && p.y + half > caption.y &&
                           p.y - half < caption.y + caption.h;
      EXPECT_FALSE(covered) << "the caption covers the letter at " << r << "," << c;
    }
}
INSTANTIATE_TEST_SUITE_P(Views, FirstBoardShape,
                         ::testing::Values(ui::Vec2{720, 1280}, ui::Vec2{1080, 2340}, ui::Vec2{1366, 768},
                                           ui::Vec2{1280, 800}),
                         [](const ::testing::TestParamInfo<ui::Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });
