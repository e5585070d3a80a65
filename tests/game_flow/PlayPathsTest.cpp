// Paths a player takes across screens: leaving a screen by any way, the picker's way
// back, the daily board, the tour, continuing a board after a restart, the scenery in play.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "popups/TutorialPopup.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"

namespace {

using BoardState = WordSearchController::BoardState;

class PlayPaths : public GameFixture {
 protected:
  UIScreenController& Screens() { return UIScreenController::Instance(); }
  bool Shown(std::string_view path) const { return game->FindVisible(path) != nullptr; }
  void Back() {
    game->BackKey();
    Frames(40);
  }
  // A fresh start's first board, its greeting still up.
  void FirstBoardWithGreeting() {
    Start();
    ToPicker();
    ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
    Frames(40);
    WaitForBoard();
  }
  int ModeIndex(const std::string& name) {
    const auto& modes = game->Controller().ModeInfos();
    for (size_t i = 0; i < modes.size(); ++i)
      if (modes[i].modeName == name) return static_cast<int>(i);
    ADD_FAILURE() << "no mode " << name;
    return 0;
  }
  // A board of the given mode in play: the avatar's own (daily) board, or one started
  // from the mode list.
  void PlayBoardIn(const std::string& mode) {
    PlayFirstBoard();
    if (mode == "Daily") return;
    Back();  // leaves the board for the daily screen
    Back();
    ASSERT_EQ(Screen(), "mode");
    ASSERT_TRUE(Tap("mode/modes/" + mode));
    Frames(40);
    ASSERT_TRUE(Tap("modedetail/categories/content/Animals"));
    Frames(40);
    WaitForBoard();
    if (Shown("game/talk")) Tap("game/talk");
    Frames(20);
  }
  // Finds the board's first word in list order (the one sequential mode asks for).
  void FindFirstWord() {
    const Board board = game->Controller().ActiveBoard()->Copy();
    for (const auto& p : board.wordPlacements) {
      if (p->word != board.usedWords.front()) continue;
      const Position end = p->EndPosition();
      ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
    }
    ASSERT_EQ(game->Controller().FoundWords().size(), 1u);
  }
  std::string ActiveBackground() const {
    ui::Node* layer = game->Root().Find("backgrounds");
    for (size_t i = 0; i < layer->ChildCount(); ++i)
      if (layer->Child(i)->ActiveSelf()) return layer->Child(i)->Name();
    return "";
  }
};

TEST_F(PlayPaths, PickerLeftByItsDailyButtonForgetsTheWayBackIntoTheBoard) {
  Start();
  PlayFirstBoard();
  ASSERT_TRUE(Tap("game/char"));
  Frames(40);
  ASSERT_EQ(Screens().GetScreenInfo(ScreenId::PickChar)->instancebackid, ScreenId::Game);
  ASSERT_TRUE(Tap("pickchar/dailyMode"));
  Frames(40);
  ASSERT_EQ(Screen(), "modedaily");
  Back();
  Back();
  ASSERT_EQ(Screen(), "title");
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  Back();
  EXPECT_EQ(Screen(), "title") << "the picker's own way back, not into the old board";
  // Tapping the current avatar starts a board again.
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  EXPECT_TRUE(game->Controller().FoundWords().empty());
}

TEST_F(PlayPaths, AScreenSlidingOutTakesNoTaps) {
  Start();
  Frames(30);
  ASSERT_TRUE(Tap("title/settings"));
  Frames(40);
  ASSERT_TRUE(Tap("setting/back"));
  Tap("setting/panel/background");  // while the settings slide away
  Frames(40);
  EXPECT_EQ(Screen(), "title");
  EXPECT_FALSE(Shown("Dropdown List")) << "a list opened on the way out would float over the title";
  ASSERT_TRUE(Tap("title/settings"));  // shown again, the screen takes taps again
  Frames(40);
  ASSERT_TRUE(Tap("setting/panel/background"));
  Frames(5);
  EXPECT_TRUE(Shown("Dropdown List"));
}

TEST_F(PlayPaths, DailyScreenReachedFromThePickerPlaysADailyBoardAndLeadsBackToIt) {
  Start();
  ToPicker();
  game->Controller().SetSelectedMode(ModeIndex("Timed"));  // the mode chosen last
  ASSERT_TRUE(Tap("pickchar/dailyMode"));
  Frames(40);
  ASSERT_TRUE(Tap("modedaily/continue"));
  Seconds(2);
  WaitForBoard();
  ASSERT_EQ(Screen(), "game");
  const auto& c = game->Controller();
  ASSERT_NE(c.SelectedMode(), nullptr);
  EXPECT_TRUE(c.SelectedMode()->isDaily);
  EXPECT_TRUE(c.ActiveMode()->isDaily);
  EXPECT_FALSE(c.IsTimedMode());
  Back();
  EXPECT_EQ(Screen(), "modedaily");
}

TEST_F(PlayPaths, DailyDelayedStartIsCancelledWhenTheScreenIsLeft) {
  Start();
  ToPicker();
  ASSERT_TRUE(Tap("pickchar/dailyMode"));
  Frames(40);
  ASSERT_TRUE(Tap("modedaily/continue"));  // a reward is ready on a fresh install: PLAY waits
  Frames(10);
  ASSERT_EQ(Screen(), "modedaily");
  Back();
  ASSERT_EQ(Screen(), "mode");
  Seconds(3);
  EXPECT_EQ(Screen(), "mode");
  EXPECT_NE(game->Controller().ActiveBoardState(), BoardState::BoardActive)
      << "a board still generating when it was left does not come back to life";
}

class TourPaths : public PlayPaths {
 protected:
  // The featured variant's first board, the tour at its first step.
  void FirstFeaturedBoard() {
    Start(true);
    ToPicker();
    ASSERT_TRUE(Tap("pickchar/featuredList/content/Mia"));
    Frames(40);
    WaitForBoard();
    ASSERT_EQ(Screen(), "game");
    ASSERT_TRUE(Tour().IsDisplayed());
  }
  TutorialPopup& Tour() { return *Screens().tutorialPopup; }
};

TEST_F(TourPaths, BackKeyClosesTheTourAndKeepsTheBoard) {
  FirstFeaturedBoard();
  Back();
  EXPECT_EQ(Screen(), "game");
  EXPECT_FALSE(Tour().IsDisplayed());
  EXPECT_FALSE(game->Controller().IsAdShowing) << "play is released";
  EXPECT_FALSE(game->Controller().tutorial) << "the tour is offered again";
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive);
}

TEST_F(TourPaths, RestartDuringTheTourShowsItOnlyWithTheGameScreen) {
  FirstFeaturedBoard();
  Start(true);  // restart on the same data
  Frames(30);
  ASSERT_EQ(Screen(), "title");
  EXPECT_FALSE(Tour().IsDisplayed());
  EXPECT_FALSE(game->Controller().IsAdShowing);
  ASSERT_TRUE(Tap("title/continue"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
  EXPECT_TRUE(Tour().IsDisplayed());
}

// Continuing keeps the board, its found words, the sequential word and the clock.
class ContinuePaths : public PlayPaths, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContinuePaths, UnfinishedBoardIsContinuedFromTheTitleAfterARestart) {
  const std::string mode = GetParam();
  Start();
  PlayBoardIn(mode);
  FindFirstWord();
  Seconds(2);
  auto& before = game->Controller();
  const std::string board = game->DumpBoard();
  const auto found = before.FoundWords();
  const float timeLeft = before.TimeLeft();
  const int seqIndex = before.ActiveSeqIndex();
  const std::u16string seqWord = before.GetCurrentSequentialWord();

  Start();
  Frames(30);
  ASSERT_EQ(Screen(), "title");
  ASSERT_TRUE(Tap("title/continue"));
  Frames(40);
  ASSERT_EQ(Screen(), "game");
  auto& c = game->Controller();
  EXPECT_EQ(game->DumpBoard(), board);
  EXPECT_EQ(c.FoundWords(), found);
  EXPECT_EQ(c.ActiveSeqIndex(), seqIndex);
  EXPECT_EQ(c.GetCurrentSequentialWord(), seqWord);
  if (c.IsTimedMode()) {
    EXPECT_LE(c.TimeLeft(), timeLeft);
    EXPECT_GT(c.TimeLeft(), timeLeft - 1.0f) << "the clock runs on from where it was";
  }
  EXPECT_EQ(c.SelectedMode(), c.ActiveMode());

  // Left again, it is still offered: only finishing it or starting another ends it.
  Back();
  Back();
  Back();
  ASSERT_EQ(Screen(), "title");
  EXPECT_TRUE(Shown("title/continue"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinuePaths, ::testing::Values("Daily", "Timed", "Sequential"));

TEST_F(PlayPaths, ContinueIsOfferedOnlyForAnUnfinishedBoardAndPlayStillStartsANewOne) {
  Start();
  Frames(30);
  EXPECT_FALSE(Shown("title/continue")) << "nothing to continue on a fresh install";
  PlayFirstBoard();
  const std::string board = game->DumpBoard();
  Start(false, 43);  // another seed, so a new board cannot come out the same
  Frames(30);
  ASSERT_TRUE(Shown("title/continue"));
  ASSERT_TRUE(Tap("title/play"));
  Frames(40);
  ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
  Frames(40);
  WaitForBoard();
  EXPECT_NE(game->DumpBoard(), board);
  SolveBoard();
  Frames(30);
  ASSERT_EQ(game->Controller().ActiveBoardState(), BoardState::Completed);
  Start();
  Frames(30);
  EXPECT_FALSE(Shown("title/continue")) << "a completed board is not continued";
}

TEST_F(PlayPaths, PauseQuitDuringASlideIsIgnoredRatherThanEndingTheBoardInPlace) {
  FirstBoardWithGreeting();
  Back();
  ASSERT_EQ(Screen(), "modedaily");
  ASSERT_TRUE(Tap("modedaily/continue"));
  Seconds(1.05);
  ASSERT_TRUE(Screens().isAnimating);
  Screens().OnClickPauseQuit();  // the pause menu's Quit while the game screen slides in
  Frames(1);
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->Controller().ActiveBoardState(), BoardState::None) << "the board was not left";
}

TEST_F(PlayPaths, GiveUpDuringASlideIsIgnoredRatherThanEndingTheBoardInPlace) {
  FirstBoardWithGreeting();
  Back();
  ASSERT_TRUE(Tap("modedaily/continue"));
  Seconds(1.05);
  ASSERT_TRUE(Screens().isAnimating);
  auto* board = dynamic_cast<UIScreenGame*>(Screens().GetScreenInfo(ScreenId::Game));
  ASSERT_NE(board, nullptr);
  board->OnClickGiveUp();  // the time-up popup's Give up while the game screen slides in
  Frames(1);
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->Controller().ActiveBoardState(), BoardState::None) << "the board was not left";
  Frames(40);
  board->OnClickGiveUp();  // once the slide is over it leaves as usual
  Frames(40);
  EXPECT_EQ(Screen(), "modedaily");
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::None);
}

TEST_F(PlayPaths, BackKeyDuringASlideIsIgnoredRatherThanEndingTheBoardInPlace) {
  FirstBoardWithGreeting();
  Back();
  ASSERT_EQ(Screen(), "modedaily");
  ASSERT_TRUE(Tap("modedaily/continue"));  // the reward waits a second, then the slide
  Seconds(1.05);
  game->BackKey();  // while the game screen slides in
  Frames(1);
  EXPECT_EQ(Screen(), "game");
  EXPECT_NE(game->Controller().ActiveBoardState(), BoardState::None) << "the board was not left";
  Frames(40);
  WaitForBoard();
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive);
  Back();  // once the slide is over the back key leaves as usual
  EXPECT_EQ(Screen(), "modedaily");
}

TEST_F(PlayPaths, NoBoardTimePassesWhileTheAppIsInTheBackground) {
  Start();
  PlayBoardIn("Timed");
  auto& c = game->Controller();
  ASSERT_TRUE(c.IsTimedMode());
  const float before = c.TimeLeft();
  game->OnApplicationPause(true);
  Seconds(30);
  EXPECT_FLOAT_EQ(c.TimeLeft(), before) << "focus lost or minimised";
  game->OnApplicationPause(false);
  Seconds(1);
  EXPECT_LT(c.TimeLeft(), before) << "the clock runs again on return";
  EXPECT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
}

TEST_F(PlayPaths, TheBoardShowsTheSelectedBackgroundAndTheMenusTheFirst) {
  Start();
  PlayFirstBoard();
  ASSERT_EQ(game->Controller().SelectedBg()->bgName, "Meadow");  // the avatar's own
  EXPECT_EQ(ActiveBackground(), "Meadow");
  ASSERT_TRUE(Tap("game/pause"));
  Frames(40);
  ASSERT_TRUE(Tap("pauseMenu/content/panel/quit"));
  Frames(40);
  ASSERT_EQ(Screen(), "mode");
  EXPECT_EQ(ActiveBackground(), "Menu");
}

TEST_F(PlayPaths, TheAvatarTappedWhileTheBoardSlidesInKeepsItsBackground) {
  Start();
  ToPicker();
  ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
  for (int i = 0; i < 40 && !Shown("game/char"); ++i) Frames(1);
  // The board is still sliding in, so the picker is not shown and the board stays.
  ASSERT_TRUE(Tap("game/char"));
  Frames(60);
  ASSERT_EQ(Screen(), "game");
  EXPECT_EQ(ActiveBackground(), "Meadow");
}

TEST_F(PlayPaths, ADragStartingOnTheGreetingReachesTheLetters) {
  FirstBoardWithGreeting();
  ui::Node* bubble = game->FindVisible("game/talk");
  ASSERT_NE(bubble, nullptr);
  // The first cell under the bubble, and a drag from it two rows down.
  const ui::Rect area = bubble->WorldRect();
  std::optional<Position> from;
  const Board& board = *game->Controller().ActiveBoard();
  for (int r = 0; r < board.rowSize && !from; ++r)
    for (int col = 0; col < board.columnSize && !from; ++col)
      if (auto at = game->GridCellCenter(r, col); at && area.Contains(*at)) from = Position(r, col);
  ASSERT_TRUE(from) << "the bubble lies over the top rows of letters";
  int judged = 0;
  game->Controller().OnWordFound.Add([&] { ++judged; });
  game->Controller().OnWordFoundFail.Add([&] { ++judged; });
  ASSERT_TRUE(Drag(from->row, from->col, from->row + 2, from->col));
  EXPECT_EQ(judged, 1) << "the letters under the bubble took the drag";
  Frames(5);
  EXPECT_FALSE(Shown("game/talk")) << "the greeting made way";
}

TEST_F(PlayPaths, ATapOnTheGreetingClosesIt) {
  FirstBoardWithGreeting();
  ASSERT_TRUE(Tap("game/talk"));
  Frames(5);
  EXPECT_FALSE(Shown("game/talk"));
  EXPECT_FALSE(game->Controller().GetWaitBoardActive());
}

}  // namespace
