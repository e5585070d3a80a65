// The guided tour in the whole game: started by the first board, walked through by taps,
// never again once done; and in the layout without it, play goes on untouched.
#include "game_flow/GameFixture.h"
#include "ui/ViewShape.h"

namespace {

using BoardState = WordSearchController::BoardState;

class TourFlow : public GameFixture {
 protected:
  // A newcomer's way to the first board in the featured layout, where the tour starts.
  void FirstFeaturedBoard() {
    Start(/*featured=*/true);
    Frames(30);
    ASSERT_TRUE(Tap("title/play"));
    Frames(40);
    ASSERT_TRUE(Tap("newcomer/content/panel/collect"));
    Frames(40);
    ASSERT_TRUE(Tap("pickchar/featuredList/content/Mia"));
    Frames(40);
    WaitForBoard();
  }
};

TEST_F(TourFlow, TheFirstBoardStartsTheTourWhichEndsForGood) {
  ASSERT_NO_FATAL_FAILURE(FirstFeaturedBoard());
  WordSearchController& c = game->Controller();
  ASSERT_EQ(Screen(), "game");
  ASSERT_NE(game->FindVisible("tutorial/charTarget"), nullptr);
  EXPECT_TRUE(c.IsAdShowing) << "play is held while the tour runs";

  for (const char* target : {"tutorial/charTarget", "tutorial/difficultyTarget", "tutorial/clockTarget",
                             "tutorial/voiceTarget", "tutorial/hintTarget", "tutorial/readyGo/panel/go"}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(Tap(target));
    Frames(10);
  }
  EXPECT_EQ(game->FindVisible("tutorial/readyGo"), nullptr);
  EXPECT_TRUE(c.tutorial);
  EXPECT_FALSE(c.IsAdShowing);
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Result, "TutorialComplete"), 1);

  // A later board does not bring it back.
  c.StartCategory(c.ActiveCategory()->categoryName);
  WaitForBoard();
  EXPECT_EQ(game->FindVisible("tutorial/charTarget"), nullptr);
  EXPECT_FALSE(c.IsAdShowing);

  // Nor does a restart: the save file holds it.
  Start(/*featured=*/true);
  EXPECT_TRUE(game->Controller().tutorial);
}

// Each step's target follows its control at once when the view turns: a tap in the frame
// after the turn lands on it.
TEST_F(TourFlow, ATapJustAfterATurnTakesTheStep) {
  ASSERT_NO_FATAL_FAILURE(FirstFeaturedBoard());
  bool wide = false;
  for (const char* target : {"tutorial/charTarget", "tutorial/difficultyTarget", "tutorial/clockTarget",
                             "tutorial/voiceTarget", "tutorial/hintTarget"}) {
    SCOPED_TRACE(target);
    wide = !wide;
    game->SetReferenceSize(wide ? ui::ReferenceSizeFor(1280, 720) : ui::ReferenceSizeFor(390, 844));
    Frames(1);
    ASSERT_NE(game->FindVisible(target), nullptr);
    ASSERT_TRUE(Tap(target));
    Frames(10);
    EXPECT_EQ(game->FindVisible(target), nullptr) << "the step did not move on";
  }
  EXPECT_NE(game->FindVisible("tutorial/readyGo/panel/go"), nullptr);
}

TEST_F(TourFlow, WithoutTheFeaturedLayoutNoTourShowsAndPlayGoesOn) {
  Start(/*featured=*/false);
  PlayFirstBoard();
  WordSearchController& c = game->Controller();
  EXPECT_EQ(game->FindVisible("tutorial/charTarget"), nullptr);
  EXPECT_FALSE(c.IsAdShowing);
  EXPECT_FALSE(c.tutorial);
  SolveBoard();
  EXPECT_EQ(c.ActiveBoardState(), BoardState::Completed);
}

}  // namespace
