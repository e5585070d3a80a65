// The result popup and its three choices, the tripled reward, the missing-coins popup and
// the app-wide quit and pause popups.
#include "GameScreenFixture.h"

#include "board/BoardCreator.h"
#include "playfield/CoinTransfer.h"
#include "popups/NeedCoinsPopup.h"
#include "popups/PlainPopup.h"
#include "popups/RewardPopup.h"
#include "popups/YouWinPopup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game_test {
namespace {

// Tests of the popups around a finished or paused board, on the fixture's scriptable advertising
// service. The accessors below reach into the built screen parts, so they may be used only after
// Build.
class GamePopups : public GameScreen {
 protected:
  void SetUp() override {
    GameScreen::SetUp();
    BoardCreator::WaitBoardActive = false;
  }
  YouWinPopup& YouWin() { return *parts->youWinPopup; }
  RewardPopup& Reward() { return *parts->rewardPopup; }

  // A completed board with a reward of 40 on a balance of 100.
  void Complete() {
    Build();
    Play(kNormal);
    // Set before the last word is found, because the result popup takes its old balance from here:
    // 100, then 140 with the reward.
    C().SetCoins(100);
    FindAll();
    ASSERT_EQ(C().ActiveBoardState(), BoardState::Completed);
  }
};

TEST_F(GamePopups, ResultCountsTheRewardIntoTheBalance) {
  Complete();
  ASSERT_TRUE(YouWin().IsDisplayed());
  EXPECT_EQ(YouWin().Coins, 40);
  EXPECT_EQ(YouWin().OldCoins, 100);
  // Three times the reward of 40, in spite of the field's name; the button says X3 too.
  EXPECT_EQ(YouWin().X2Coins, 120);
  EXPECT_EQ(TextOf(YouWin().buttonX2Text), "X3");
  EXPECT_EQ(TextOf(YouWin().textFoundWords), std::to_string(C().FoundWords().size()));
  EXPECT_EQ(C().GetCoins(), 140) << "the controller pays the completion reward";

  // Two counts run side by side: the reward from 0 to 40 and the balance from 100 to 140.
  const CoinTransfer& t = *YouWin().coinTransfer;
  EXPECT_FLOAT_EQ(t.fFromStart, 0);
  EXPECT_FLOAT_EQ(t.fFromEnd, 40);
  EXPECT_FLOAT_EQ(t.fToStart, 100);
  EXPECT_FLOAT_EQ(t.fToEnd, 140);
  EXPECT_FALSE(YouWin().buttonQuit->GetNode().ActiveSelf()) << "leaving is offered once counted";
  // Far enough for the count to have begun and not yet ended, so the shown number lies strictly
  // between 0 and 40.
  Run(0.6f);
  const int midway = std::stoi(TextOf(YouWin().textCoins));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 40);
  Run(1.5f);
  EXPECT_EQ(TextOf(YouWin().textCoins), "40");
  EXPECT_EQ(TextOf(YouWin().textBalance), "140");
  EXPECT_TRUE(YouWin().buttonQuit->GetNode().ActiveSelf());
}

TEST_F(GamePopups, TripledRewardAfterAWatchedAdvertisement) {
  Complete();
  ads.rewardedReady = true;
  ASSERT_TRUE(Tap("youWin/content/panel/x3"));
  EXPECT_FALSE(Reward().IsDisplayed()) << "paid when the video completes";
  // Plays the part of the video's end; until then no reward popup appears.
  ads.CompleteRewarded();

  ASSERT_TRUE(Reward().IsDisplayed());
  EXPECT_EQ(TextOf(Reward().textTitle), "X3 Reward");
  // The tripled reward comes on top of the plain one already paid: 100 + 40 + 120 = 260. That is
  // why the balance below counts from 140.
  EXPECT_EQ(C().GetCoins(), 260);
  const CoinTransfer& t = *Reward().coinTransfer;
  EXPECT_FLOAT_EQ(t.fFromStart, 0);
  EXPECT_FLOAT_EQ(t.fFromEnd, 120);
  EXPECT_FLOAT_EQ(t.fToStart, 140);
  EXPECT_FLOAT_EQ(t.fToEnd, 260);
  Run(2);
  EXPECT_EQ(TextOf(Reward().textCoins), "120");
  EXPECT_EQ(TextOf(Reward().textBalance), "260");
  EXPECT_EQ(C().GetPlayCount(catalog::PlayCountType::Result, "X3Reward"), 1);
  EXPECT_FALSE(YouWin().buttonX2->GetNode().ActiveSelf()) << "one tripled reward per board";

  ASSERT_TRUE(Tap("reward/content/panel/next"));
  EXPECT_FALSE(Reward().IsDisplayed());
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating);
  EXPECT_FALSE(YouWin().IsDisplayed());
  // The next board is still being generated, so the test waits for it before the fixture is taken
  // down.
  fixture::WaitForBoard(C());
}

TEST_F(GamePopups, TripledRewardWithoutAVideoShowsTheNotice) {
  Complete();
  // No rewarded video is ready here, so the notice comes up, nothing more is paid and the result
  // stays open behind it.
  YouWin().OnClickCoinEffect(YouWinPopup::YouWinPopupMode::X2);
  EXPECT_TRUE(app->adsPopup->IsDisplayed());
  EXPECT_TRUE(YouWin().IsDisplayed());
  EXPECT_FALSE(Reward().IsDisplayed());
  EXPECT_EQ(C().GetCoins(), 140);
  // No frame has run since the board was completed, so the count did not get here by itself.
  EXPECT_EQ(TextOf(YouWin().textBalance), "140") << "the counting was finished at once";
}

TEST_F(GamePopups, NextBoardGoesAheadWithoutAnAdvertisement) {
  Complete();
  Log::Capture cap;
  ASSERT_TRUE(Tap("youWin/content/panel/next"));
  // With no advertisement ready the request is only logged, and the next board starts in the same
  // call.
  EXPECT_TRUE(cap.Contains("No ShowRewardedAd UIScreenGame_Next_Easy"));
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating);
  EXPECT_FALSE(YouWin().IsDisplayed());
  fixture::WaitForBoard(C());
}

TEST_F(GamePopups, NextBoardOfADifficultyWithoutPlacementStillStarts) {
  // The fixture gives a next-board placement to the first difficulty only, and this plays the
  // second.
  Build();
  Play(kNormal, true, 1);  // Hard has no next-board placement
  FindAll();
  ASSERT_TRUE(YouWin().IsDisplayed());
  YouWin().OnClickCoinEffect(YouWinPopup::YouWinPopupMode::Next);
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating);
  fixture::WaitForBoard(C());
}

TEST_F(GamePopups, NextBoardWaitsForAShownAdvertisement) {
  Complete();
  ads.interstitialReady = true;
  YouWin().OnClickCoinEffect(YouWinPopup::YouWinPopupMode::Next);
  // Once an advertisement is showing, the finished board stays as it is until the advertisement is
  // closed.
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Completed);
  ads.CloseInterstitial();
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating);
  fixture::WaitForBoard(C());
}

TEST_F(GamePopups, QuitLeavesForTheModeList) {
  Complete();
  // The quit button appears only after the coins are counted, and Tap finds visible nodes only.
  Run(2);
  ASSERT_TRUE(Tap("youWin/content/panel/quit"));
  EXPECT_EQ(C().ActiveBoardState(), BoardState::None);
  EXPECT_EQ(screens->CurrentScreenId(), "mode");
  EXPECT_FALSE(YouWin().IsDisplayed());
}

TEST_F(GamePopups, MissingCoinsAreThePriceLessTheBalance) {
  Build();
  auto* needCoins = dynamic_cast<NeedCoinsPopup*>(ctx->SharedPopup("needCoins"));
  ASSERT_NE(needCoins, nullptr);
  C().SetCoins(120);
  int used = 0;
  // The price is 300 and the balance 120, so 180 are missing. The callback runs when the player
  // presses ok, which the counter checks happens once.
  needCoins->Show(300, [&] { ++used; });
  EXPECT_EQ(TextOf(needCoins->needCoinsText), "180");
  ASSERT_TRUE(Tap("needCoins/content/panel/ok"));
  EXPECT_EQ(used, 1);
  EXPECT_FALSE(needCoins->IsDisplayed());
}

TEST_F(GamePopups, PauseHoldsTheClockAndItsQuitLeavesTheBoardToBeContinued) {
  Build();
  Play(kTimed);
  // Lets the clock run a little first.
  Run(0.2f);
  ASSERT_TRUE(Tap("game/pause"));
  ASSERT_TRUE(screens->IsPause());
  const float held = C().TimeLeft();
  Run(1);
  EXPECT_FLOAT_EQ(C().TimeLeft(), held);
  ASSERT_TRUE(Tap("pauseMenu/content/panel/resume"));
  Run(0.5f);
  EXPECT_LT(C().TimeLeft(), held);

  ASSERT_TRUE(Tap("game/pause"));
  ASSERT_TRUE(Tap("pauseMenu/content/panel/quit"));
  // Quitting from the pause menu leaves the board active, so it can be taken up again.
  EXPECT_EQ(C().ActiveBoardState(), BoardState::BoardActive);
  const float left = C().TimeLeft();
  Run(1);
  // The pause is already over here, as the last check shows, so the clock must be held because the
  // game screen is no longer shown.
  EXPECT_FLOAT_EQ(C().TimeLeft(), left) << "the clock of a board left waits for it";
  EXPECT_EQ(screens->CurrentScreenId(), "mode");
  EXPECT_FALSE(screens->IsPause());
}

TEST_F(GamePopups, QuitQuestionOnTheGameLeavesTheBoardInsteadOfTheApp) {
  Build();
  bool quit = false;
  // Stands in for leaving the program, so a wrong call sets a flag and does not end the test run.
  screens->quitApplication = [&] { quit = true; };
  Play(kNormal);
  screens->ShowQuit(true);
  ASSERT_TRUE(Tap("quit/content/panel/yes"));
  EXPECT_FALSE(quit);
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");
  EXPECT_FALSE(app->quitPopup->IsDisplayed());
}

TEST_F(GamePopups, BackOnTheGameClosesItsPopupsFirst) {
  Complete();
  // One press closes the result and also leaves the game, to modedetail, whereas the popup's own
  // quit button leads to mode.
  screens->ToggleQuit();  // the device's back key
  EXPECT_FALSE(YouWin().IsDisplayed());
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");
}

TEST_F(GamePopups, AppPopupsStayAboveTheScreensPopups) {
  Build();
  Step(0);
  ui::Node& layer = ctx->popupLayer;
  EXPECT_EQ(layer.Child(layer.ChildCount() - 1), app->layer);
  // A layer added later would cover the app's popups. One frame, even with no time passing, has to
  // move the app layer back to the end.
  layer.CreateChild("late").Stretch();
  Step(0);
  EXPECT_EQ(layer.Child(layer.ChildCount() - 1), app->layer);
}

TEST_F(GamePopups, PauseTextFitsTheBoardAndCoversATimedOne) {
  Build();
  PlainPopup& pause = *app->pausePopup;
  // Read afresh at each call, because the text and the backdrop change with the kind of board
  // being played.
  auto message = [&] { return pause.MessageNode()->Get<ui::Text>()->text; };
  auto cover = [&] { return pause.Node().FindPath("content/backdrop")->Get<ui::Image>()->color.a; };
  Play(kNormal);
  EXPECT_EQ(message().find("clock"), std::string::npos) << message();
  EXPECT_LT(cover(), 0.9f);
  Play(kTimed);
  EXPECT_NE(message().find("clock"), std::string::npos) << message();
  EXPECT_GT(cover(), 0.9f) << "the letters stay readable while the clock is stopped";
}

TEST_F(GamePopups, TheCoinCounterBehindTheResultShowsTheBalance) {
  Complete();
  Run(0.1f);
  ASSERT_TRUE(YouWin().IsDisplayed());
  // The counter on the game screen must agree with the controller's balance while the result popup
  // is still counting up to it.
  EXPECT_EQ(Game().CoinsText->Get<ui::Text>()->text, std::to_string(C().GetCoins()));
}

}  // namespace
}  // namespace game_test
