// Play flows through the screens with the desktop advertisements on the overlay.
#include "GameFixture.h"

#include "ui/Text.h"

namespace {

using BoardState = WordSearchController::BoardState;

std::string TextOf(Game& game, std::string_view path) {
  ui::Node* n = game.FindVisible(path);
  return n && n->Get<ui::Text>() ? n->Get<ui::Text>()->text : std::string();
}

TEST_F(GameFixture, TripledRewardThroughAWatchedAdvertisementThenNextBoard) {
  WithAds();
  Start();
  PlayFirstBoard();
  auto& c = game->Controller();
  const int reward = c.GetRewardCoin();
  ASSERT_GT(reward, 0);
  const int before = c.GetCoins();
  SolveBoard();
  ASSERT_EQ(c.ActiveBoardState(), BoardState::Completed);
  EXPECT_EQ(c.GetCoins(), before + reward);
  Frames(60);
  ASSERT_TRUE(Tap("youWin/content/panel/x3"));
  Frames(30);
  ASSERT_NE(ads->stage.Current(), nullptr);  // the rewarded video is on the overlay
  EXPECT_TRUE(c.IsAdShowing);
  WatchAdvertisement();
  EXPECT_FALSE(c.IsAdShowing);
  Frames(60);
  EXPECT_EQ(TextOf(*game, "reward/content/panel/title"), "X3 Reward");
  EXPECT_EQ(c.GetCoins(), before + reward + 3 * reward);
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Result, "X3Reward"), 1);
  ASSERT_TRUE(Tap("reward/content/panel/next"));
  WaitForBoard();
  EXPECT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
  EXPECT_TRUE(c.FoundWords().empty());
}

TEST_F(GameFixture, TimedBoardRunsOutAndContinuesAfterAnAdvertisement) {
  WithAds();
  Start();
  PlayFirstBoard();
  auto& c = game->Controller();
  c.SetSelectedMode(1);  // Timed
  ASSERT_TRUE(c.SelectedMode()->isTimed);
  c.StartCategory(std::string(c.ActiveCategory()->categoryName));
  WaitForBoard();
  if (game->FindVisible("game/talk")) Tap("game/talk");
  // One word found, then the clock runs down.
  const Board board = c.ActiveBoard()->Copy();
  const auto& p = *board.wordPlacements.front();
  ASSERT_TRUE(Drag(p.startingPosition.row, p.startingPosition.col, p.EndPosition().row, p.EndPosition().col));
  ASSERT_EQ(c.FoundWords().size(), 1u);
  Seconds(c.TimeLeft() + 1.0);
  ASSERT_EQ(c.ActiveBoardState(), BoardState::TimesUp);
  Frames(30);
  // A skipped advertisement pays nothing and lets the game go on.
  ASSERT_TRUE(Tap("timesUp/content/panel/continue"));
  Frames(90);  // past the skippable time
  ASSERT_NE(ads->stage.Current(), nullptr);
  ASSERT_TRUE(Tap("adOverlay/close"));
  Frames(30);
  EXPECT_FALSE(c.IsAdShowing);
  EXPECT_EQ(c.ActiveBoardState(), BoardState::TimesUp);
  // Watched to the end: the clock gets the difficulty's continue time, found words stay.
  ASSERT_TRUE(Tap("timesUp/content/panel/continue"));
  Frames(5);
  ASSERT_NE(ads->stage.Current(), nullptr);
  for (int i = 0; i < 60 * 20 && ads->stage.Current(); ++i) Frames(1);
  Frames(30);
  // Paid, but its "Reward earned" card still covers the board: no time passes under it.
  ASSERT_TRUE(game->FindVisible("adOverlay/earned/done"));
  EXPECT_EQ(c.ActiveBoardState(), BoardState::BoardActive);
  EXPECT_FLOAT_EQ(c.TimeLeft(), c.ActiveDifficulty()->timedModeAdViewTime);
  Tap("adOverlay/earned/done");
  Frames(30);
  EXPECT_EQ(c.FoundWords().size(), 1u);
  EXPECT_NEAR(c.TimeLeft(), c.ActiveDifficulty()->timedModeAdViewTime, 2.5);
  const float t = c.TimeLeft();
  Seconds(2);
  EXPECT_LT(c.TimeLeft(), t);  // the clock runs again
}

TEST_F(GameFixture, LeavingTheGameWithoutAnAdvertisementGoesStraightBack) {
  Start();  // no ad networks at all
  PlayFirstBoard();
  ASSERT_TRUE(Tap("game/back"));
  Frames(40);
  // The first avatar's path plays the last mode (daily): Back leads to the daily screen.
  EXPECT_EQ(Screen(), game->Controller().SelectedMode()->isDaily ? "modedaily" : "modedetail");
  EXPECT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive) << "left to be continued";
}

TEST_F(GameFixture, LeavingTheGameWithAnAdvertisementShowsItFirst) {
  WithAds();
  Start();
  PlayFirstBoard();
  auto& c = game->Controller();
  // The back placement shows one advertisement every few requests: spend the countdown.
  auto* info = c.GetAdvertisementInfo(catalog::AdvertisementInfo::AdvertisementID::UIScreenGame_Back);
  ASSERT_NE(info, nullptr);
  info->curAdShow = 1;
  Seconds(1);  // the interstitial has loaded
  ASSERT_TRUE(Tap("game/back"));
  Frames(5);
  ASSERT_NE(ads->stage.Current(), nullptr);
  EXPECT_EQ(Screen(), "game");
  WatchAdvertisement();
  Frames(40);
  EXPECT_NE(Screen(), "game");
  EXPECT_TRUE(c.HasUnfinishedBoard()) << "left to be continued";
}

TEST_F(GameFixture, BackKeyTogglesQuitOnTheTitleAndRunsBackElsewhere) {
  Start();
  Frames(30);
  game->BackKey();
  Frames(30);
  EXPECT_NE(game->FindVisible("quit/content/panel"), nullptr);
  game->BackKey();
  Frames(30);
  EXPECT_EQ(game->FindVisible("quit/content/panel"), nullptr);
  ASSERT_TRUE(Tap("title/settings"));
  Frames(40);
  EXPECT_EQ(Screen(), "setting");
  game->BackKey();
  Frames(40);
  EXPECT_EQ(Screen(), "title");
}

}  // namespace

// A save that fails is told to the player once, in the game; the back key closes it.
TEST_F(GameFixture, AFailedSaveIsToldOnce) {
  Start();
  Frames(30);
  files.failWrites = true;
  game->Controller().AddCoins(5);
  Frames(30);
  EXPECT_NE(game->FindVisible("saveFailed/content/panel"), nullptr);
  game->BackKey();
  Frames(30);
  EXPECT_EQ(game->FindVisible("saveFailed/content/panel"), nullptr);
  EXPECT_EQ(Screen(), "title") << "the back key closed the notice, not the title";
  game->Controller().AddCoins(5);
  Frames(30);
  EXPECT_EQ(game->FindVisible("saveFailed/content/panel"), nullptr) << "told once";
  files.failWrites = false;
}
