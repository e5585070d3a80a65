// The advertisement overlay over the desktop ad stage, driven through the real
// controller and advertising service, and the store-rating dialog.
#include "GameScreenFixture.h"

#include "board/BoardCreator.h"
#include "look/GameContext.h"
#include "platform/IAdPresenter.h"
#include "ui/CanvasGroup.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "popups/AdOverlay.h"
#include "popups/PlainPopup.h"
#include "popups/StoreRatingPopup.h"

namespace game_test {
namespace {

// Runs the game with the desktop ad stage, whose videos take real frames to play. The board is
// started with no hints left, so a hint click has to offer a video and the hint count shows
// whether the video paid.
class Overlay : public GameScreen {
 protected:
  void SetUp() override {
    GameScreen::SetUp();
    // A static switch that outlives the fixture, so it is set for each test before Play creates a
    // board.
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
    // Without hints this opens the noHints popup, whose watch button requests the video.
    Game().OnClickHints();
    ASSERT_TRUE(Tap("noHints/content/panel/watch"));
    ASSERT_TRUE(C().IsAdShowing);
    // One frame moves the ad stage and then the overlay, which only now takes up the advertisement
    // that has begun.
    Step(1.0f / 30);
    ASSERT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);
  }
};

TEST_F(Overlay, WatchedToTheEndPaysAndSaysSo) {
  WatchForHint();
  EXPECT_EQ(TextOf(Ad().Node().Find("source")), "Rewarded video \u00b7 AdMob");
  EXPECT_EQ(TextOf(Ad().Node().FindPath("countdownPill/countdown")), "15");
  // The fixture's rewarded video lasts 15 s, so 5 s are left after 10.
  Run(10);
  EXPECT_EQ(TextOf(Ad().Node().FindPath("countdownPill/countdown")), "5");
  // Nothing is paid while the video still plays.
  EXPECT_EQ(C().GetHints(), 0);

  Log::Capture cap;
  // Together with the time already run this makes just over 15 s, enough to end the video but not
  // enough for the earned card to go away.
  Run(5.2f);
  EXPECT_EQ(C().GetHints(), 3) << "the finished video completed the placement";
  EXPECT_FALSE(C().IsAdShowing);
  EXPECT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Earned);
  EXPECT_NE(stage.FindVisible("adOverlay/earned/title"), nullptr);
  EXPECT_TRUE(cap.Contains("[AdOverlay] Reward earned on rewarded"));
  // The earned card closes by itself after its time; the extra 0.1 s steps past the limit.
  Run(AdOverlay::kEarnedSeconds + 0.1f);
  EXPECT_FALSE(Ad().IsUp());
}

TEST_F(Overlay, ClosedEarlyPaysNothingAndReleasesTheGame) {
  WatchForHint();
  ui::Button* close = stage.FindVisible("adOverlay/close")->Get<ui::Button>();
  EXPECT_FALSE(close->interactable) << "not before the skippable time";
  EXPECT_EQ(TextOf(Ad().Node().Find("skip")), "Skip in 5");
  // Tap reports only that the node was visible and the pointer events were sent. That the button
  // ignored them shows in the phase, which is still Playing a frame later.
  ASSERT_TRUE(Tap("adOverlay/close"));
  Step(1.0f / 30);
  EXPECT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);

  // The fixture makes a video skippable after 5 s, which have now passed, while about 10 s of it
  // remain.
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
  // The hit test and the rectangle below need the positions of the overlay that has just come up.
  stage.Layout();
  const ui::Vec2 backButton = stage.FindVisible("game/back")->WorldRect().Center();
  // Asks what lies on top at the place of the game's back button. The answer must be the overlay
  // or a node inside it.
  ui::Node* hit = stage.Input().HitTest(backButton);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(Ad().Node().IsAncestorOf(*hit));

  // True although the video cannot be closed yet: the overlay uses up the key without acting on
  // it, so the game screen does not go back.
  EXPECT_TRUE(screens->DismissTop()) << "taken by the overlay, not the game screen";
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  Run(5);
  EXPECT_TRUE(screens->DismissTop());
  Run(0.2f);
  EXPECT_FALSE(Ad().IsUp()) << "once skippable the back key closes it";
  // With the overlay gone nothing is left on top to take the key.
  EXPECT_FALSE(screens->DismissTop());
}

TEST_F(Overlay, AnAdvertisementThatClosesItselfLetsNoTapThroughForAMoment) {
  // Put on the stage directly, without the advertising service, to get a short video of 2 s.
  LocalAdStage::Ad ad;
  ad.network = "AdMob";
  ad.placement = "interstitial";
  ad.kind = AdKind::Interstitial;
  ad.duration = 2;
  ASSERT_TRUE(adStage->Present(this, std::move(ad)));
  Step(1.0f / 30);
  ASSERT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);
  Run(2.1f);  // its countdown ran out: it closed by itself
  ASSERT_FALSE(Ad().IsUp());
  // The tap finds its visible button, so Tap returns true, yet the guard swallows the press and
  // the game is not paused. After kTapGuardSeconds the same tap works.
  ASSERT_TRUE(Tap("game/pause"));  // aimed at the overlay's close button a moment too late
  EXPECT_FALSE(screens->IsPause()) << "the tap went to the board beneath";
  Run(AdOverlay::kTapGuardSeconds);
  ASSERT_TRUE(Tap("game/pause"));
  EXPECT_TRUE(screens->IsPause());
}

TEST_F(Overlay, OfferWallClosesAtOnceAsADismissal) {
  std::vector<LocalAdOutcome> outcomes;
  LocalAdStage::Ad wall;
  wall.network = "Tapjoy";
  wall.placement = "OfferWall";
  wall.kind = AdKind::Offerwall;
  wall.duration = 10;
  // Collecting the outcomes in a list lets the test prove that the end is reported exactly once.
  wall.onEnd = [&](LocalAdOutcome o) { outcomes.push_back(o); };
  ASSERT_TRUE(adStage->Present(this, std::move(wall)));
  Step(1.0f / 30);
  ASSERT_EQ(Ad().CurrentPhase(), AdOverlay::Phase::Playing);
  EXPECT_NE(stage.FindVisible("adOverlay/card/offerWall"), nullptr);
  EXPECT_EQ(stage.FindVisible("adOverlay/card/houseAd"), nullptr);
  // No waiting first: a wall can be closed in its first moments, though it was presented with a
  // duration of 10.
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
  EXPECT_TRUE(app->storeRating->Thanks().IsDisplayed()) << "the answer shows where it went";
  ASSERT_EQ(rating.Answers().size(), 1u);
  EXPECT_EQ(rating.Answers()[0], RatingAnswer::Feedback);
  // Other tags may have been sent as well, so only the values of storereview are compared.
  std::vector<std::string> review;
  for (const auto& [name, value] : push.tags)
    if (name == "storereview") review.push_back(value);
  EXPECT_EQ(review, std::vector<std::string>{"feedback"});
  // Called directly, because the closed dialog no longer has a visible button to tap.
  app->storeRating->OnAnswer(RatingAnswer::Rate);
  EXPECT_EQ(rating.Answers().size(), 1u) << "a second answer goes nowhere";
}

std::string TextOf(const ui::Node* n) {
  const ui::Text* t = n ? n->Get<ui::Text>() : nullptr;
  return t ? t->text : std::string();
}

// The card alone, over a presenter that plays what the test says.
class CardOverPresenter : public ::testing::Test, public IAdPresenter {
 protected:
  const CurrentAdvertisement* Current() const override { return showing ? &ad : nullptr; }
  bool Finish() override { return false; }
  // Refuses until the test sets canCloseEarly. Once it agrees, Current returns null, and that is
  // how the overlay learns that the advertisement has ended.
  bool CloseEarly() override {
    if (!ad.canCloseEarly) return false;
    showing = false;
    return true;
  }
  bool Click() override { return false; }

  void Make() {
    // The fixture passes itself as the presenter. The braces evaluate their entries from left to
    // right, so the layers are created in the order written, with overlay last.
    ctx = std::make_unique<GameContext>(GameContext{stage.Root(), Layer("bg"), Layer("screens"), Layer("popups"),
                                                    Layer("overlay"), stage.Tweens(), stage.Waits(), Services{},
                                                    this, nullptr, {}});
    overlay = std::make_unique<AdOverlay>(*ctx, AdOverlay::BuildNode(*ctx));
  }
  ui::Node& Layer(const char* name) {
    ui::Node& n = stage.Root().CreateChild(name);
    n.Stretch();
    return n;
  }
  std::string Skip() { return TextOf(overlay->Node().Find("skip")); }
  float CloseAlpha() { return overlay->Node().Find("close")->Get<ui::CanvasGroup>()->alpha; }

  ui::Stage stage;
  std::unique_ptr<GameContext> ctx;
  std::unique_ptr<AdOverlay> overlay;
  // Tests change this in place. The overlay reads it through the pointer from Current, so a change
  // shows after the next stage update.
  CurrentAdvertisement ad{"AdMob", "rewarded", AdKind::Rewarded, 15, 15, 5, false};
  bool showing = true;
};

TEST_F(CardOverPresenter, CloseLooksDisabledUntilItCanBePressed) {
  Make();
  stage.Update(0.1f);
  EXPECT_EQ(Skip(), "Skip in 5");
  // The button is dimmed as well as inactive; full opacity comes with permission to close.
  EXPECT_LT(CloseAlpha(), 0.5f);
  ad.canCloseEarly = true;
  stage.Update(0.1f);
  EXPECT_FLOAT_EQ(CloseAlpha(), 1.0f);
}

TEST_F(CardOverPresenter, SaysWhatClosingEarlyPaysOnEachNetwork) {
  struct Case {
    const char* network;
    const char* skip;
    AdOverlay::Phase afterClose;
  };
  // The same early close leads to different ends: on AudienceNetwork the reward is kept and the
  // earned card follows, on the other two the overlay just goes away.
  for (const Case& k : {Case{"AdMob", "Closing now gives no reward", AdOverlay::Phase::Hidden},
                        Case{"UnityAds", "Closing now gives no reward", AdOverlay::Phase::Hidden},
                        Case{"AudienceNetwork", "Close when you like: the reward is yours", AdOverlay::Phase::Earned}}) {
    SCOPED_TRACE(k.network);
    ad.network = k.network;
    ad.canCloseEarly = true;
    // The previous round's close cleared this flag, and without it the new overlay would find no
    // advertisement.
    showing = true;
    Make();
    stage.Update(0.1f);
    EXPECT_EQ(Skip(), k.skip);
    overlay->OnClickClose();
    stage.Update(0.1f);
    EXPECT_EQ(overlay->CurrentPhase(), k.afterClose);
  }
}

TEST_F(CardOverPresenter, SampleBoardSpellsRealWords) {
  Make();
  const ui::Node* board = overlay->Node().FindPath("card/houseAd/board");
  ASSERT_NE(board, nullptr);
  std::vector<std::string> rows(5);
  // The cells are numbered row by row, five to a row: cell7 belongs to row 7 / 5 = 1 and is its
  // third letter, the U of FOUND.
  for (int i = 0; i < 25; ++i)
    rows[static_cast<size_t>(i / 5)] += TextOf(board->Find("cell" + std::to_string(i))->Find("letter"));
  EXPECT_EQ(rows, (std::vector<std::string>{"WORDS", "FOUND", "LEARN", "THINK", "HAPPY"}));
}

}  // namespace
}  // namespace game_test
