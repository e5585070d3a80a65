// The advertisement overlay over the desktop ad stage, driven through the real
// controller and advertising service, and the store-rating dialog.
#include "GameScreenFixture.h"

#include "board/BoardCreator.h"
#include "popups/AdOverlay.h"
#include "popups/PlainPopup.h"
#include "popups/StoreRatingPopup.h"

namespace game_test {
namespace {

class Overlay : public GameScreen {
 protected:
  void SetUp() override {
    GameScreen::SetUp();
    BoardCreator::WaitBoardActive = false;
    FixtureOptions o;
    o.localAds = true;
    Build(o);
    Play(kNormal);
    while (C().GetHints() > 0) C().SpendHints(1);
  }
  AdOverlay& Ad() { return *app->adOverlay; }

  // Asks for a free hint; the video goes on stage and the overlay shows it.
  void WatchForHint() {
    Game().OnClickHints();
    ASSERT_TRUE(Tap("noHints/content/panel/watch"));
    ASSERT_TRUE(C().IsAdShowing);
    Step(1.0f / 30);
    ASSERT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);
  }
};

TEST_F(Overlay, WatchedToTheEndPaysAndSaysSo) {
  WatchForHint();
  EXPECT_EQ(TextOf(Ad().Node().Find("source")), "Rewarded video \u00b7 AdMob");
  EXPECT_EQ(TextOf(Ad().Node().FindPath("countdownPill/countdown")), "15");
  Run(10);
  EXPECT_EQ(TextOf(Ad().Node().FindPath("countdownPill/countdown")), "5");
  EXPECT_EQ(C().GetHints(), 0);

  Log::Capture cap;
  Run(5.2f);
  EXPECT_EQ(C().GetHints(), 3) << "the finished video completed the placement";
  EXPECT_FALSE(C().IsAdShowing);
  EXPECT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Earned);
  EXPECT_NE(stage.FindVisible("adOverlay/earned/title"), nullptr);
  EXPECT_TRUE(cap.Contains("[AdOverlay] Reward earned on rewarded"));
  Run(AdOverlay::kEarnedSeconds + 0.1f);
  EXPECT_FALSE(Ad().IsUp());
}

TEST_F(Overlay, ClosedEarlyPaysNothingAndReleasesTheGame) {
  WatchForHint();
  ui::Button* close = stage.FindVisible("adOverlay/close")->Get<ui::Button>();
  EXPECT_FALSE(close->interactable) << "not before the skippable time";
  EXPECT_EQ(TextOf(Ad().Node().Find("skip")), "Skip in 5");
  ASSERT_TRUE(Tap("adOverlay/close"));
  Step(1.0f / 30);
  EXPECT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);

  Run(5);
  EXPECT_TRUE(close->interactable);
  ASSERT_TRUE(Tap("adOverlay/close"));
  Run(0.2f);
  EXPECT_FALSE(Ad().IsUp());
  EXPECT_EQ(C().GetHints(), 0);
  EXPECT_FALSE(C().IsAdShowing) << "a skipped video no longer holds the game";
  EXPECT_EQ(adStage->Current(), nullptr);
}

TEST_F(Overlay, BlocksThePointerAndTheBackKeyWhileUp) {
  WatchForHint();
  stage.Layout();
  const ui::Vec2 backButton = stage.FindVisible("game/back")->WorldRect().Center();
  ui::Node* hit = stage.Input().HitTest(backButton);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(Ad().Node().IsAncestorOf(*hit));

  EXPECT_TRUE(app->HandleBackKey()) << "taken by the overlay, not the game screen";
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  Run(5);
  EXPECT_TRUE(app->HandleBackKey());
  Run(0.2f);
  EXPECT_FALSE(Ad().IsUp()) << "once skippable the back key closes it";
  EXPECT_FALSE(app->HandleBackKey());
}

TEST_F(Overlay, OfferWallClosesAtOnceAsADismissal) {
  std::vector<LocalAdOutcome> outcomes;
  LocalAdStage::Ad wall;
  wall.network = "Tapjoy";
  wall.placement = "OfferWall";
  wall.kind = AdKind::Offerwall;
  wall.duration = 10;
  wall.onEnd = [&](LocalAdOutcome o) { outcomes.push_back(o); };
  ASSERT_TRUE(adStage->Present(this, std::move(wall)));
  Step(1.0f / 30);
  ASSERT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);
  EXPECT_NE(stage.FindVisible("adOverlay/card/offerWall"), nullptr);
  EXPECT_EQ(stage.FindVisible("adOverlay/card/houseAd"), nullptr);
  ASSERT_TRUE(Tap("adOverlay/close"));
  Step(1.0f / 30);
  EXPECT_EQ(outcomes, std::vector<LocalAdOutcome>{LocalAdOutcome::ClosedEarly});
  EXPECT_FALSE(Ad().IsUp()) << "no reward card for a wall";
}

TEST_F(Overlay, RatingDialogAnswersTheRequestOnce) {
  screens->ShowReview(true);
  ASSERT_TRUE(Tap("review/content/panel/rate"));
  ASSERT_TRUE(app->storeRating->IsDisplayed());
  ASSERT_TRUE(Tap("storeRating/content/panel/feedback"));
  EXPECT_FALSE(app->storeRating->IsDisplayed());
  ASSERT_EQ(rating.Answers().size(), 1u);
  EXPECT_EQ(rating.Answers()[0], RatingAnswer::Feedback);
  std::vector<std::string> review;
  for (const auto& [name, value] : push.tags)
    if (name == "storereview") review.push_back(value);
  EXPECT_EQ(review, std::vector<std::string>{"feedback"});
  app->storeRating->OnAnswer(RatingAnswer::Rate);
  EXPECT_EQ(rating.Answers().size(), 1u) << "a second answer goes nowhere";
}

}  // namespace
}  // namespace game_test
