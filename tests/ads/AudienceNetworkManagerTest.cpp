/*
 * Drives AudienceNetworkManager through a fake kit whose ad objects report only what a test makes
 * them report, so loads, shows, closes and lost activities happen in a chosen order without
 * waiting. The fixture builds the manager with hooks that count closes and lost ads, then starts
 * it, which creates and loads one ad of each format. A test takes the newest ad object from the
 * kit, raises events on it and checks readiness, hook counts, log lines and the number of objects
 * created. The formats reload at different moments: an interstitial when it is shown, a rewarded
 * video when it has closed.
 */
#include <gtest/gtest.h>

#include "ads/AudienceNetworkManager.h"
#include "platform/Log.h"
#include "platform/testing/TestAudienceNetworkKit.h"

namespace {

// The manager is declared last and so destroyed first: it works on the kit by reference, and its
// hooks capture this fixture's counters.
struct AudienceNetworkFixture : ::testing::Test {
  TestAudienceNetworkKit kit;
  int interstitialClosed = 0, rewardedClosed = 0, gone = 0;
  std::function<void()> whenInterstitialCloses;
  std::unique_ptr<AudienceNetworkManager> an;

  void SetUp() override {
    AdapterHooks hooks;
    // The callback is looked up at each close, so a test can set or clear it after SetUp. The
    // count rises first, so a show nested in the callback already sees this close counted.
    hooks.onInterstitialClosed = [this] {
      ++interstitialClosed;
      if (whenInterstitialCloses) whenInterstitialCloses();
    };
    hooks.onRewardedClosed = [this] { ++rewardedClosed; };
    hooks.onAdGone = [this] { ++gone; };
    an = std::make_unique<AudienceNetworkManager>(kit, hooks, AudienceNetworkManager::Settings{"inter-id", "reward-id"});
    an->Start();
  }
};

TEST_F(AudienceNetworkFixture, StartLoadsBothFormatsForTheirPlacementIds) {
  ASSERT_EQ(kit.InterstitialsCreated(), 1u);
  ASSERT_EQ(kit.RewardedCreated(), 1u);
  EXPECT_EQ(kit.LatestInterstitial()->PlacementId(), "inter-id");
  EXPECT_EQ(kit.LatestRewarded()->PlacementId(), "reward-id");
  EXPECT_EQ(kit.LatestInterstitial()->loads, 1);
  EXPECT_EQ(kit.LatestRewarded()->loads, 1);
  // Asking for a load is not enough; readiness turns true only with the kit's loaded event below.
  EXPECT_FALSE(an->IsInterstitialAdReady());
  EXPECT_FALSE(an->IsRewardedAdReady());

  Log::Capture cap;
  kit.LatestInterstitial()->Loaded();
  kit.LatestRewarded()->Loaded();
  EXPECT_TRUE(an->IsInterstitialAdReady());
  EXPECT_TRUE(an->IsRewardedAdReady());
  EXPECT_TRUE(cap.Contains("Interstitial ad loaded."));
  EXPECT_TRUE(cap.Contains("RewardedVideo ad loaded."));
  EXPECT_TRUE(AudienceNetworkManager::Exists());
  EXPECT_EQ(&AudienceNetworkManager::Instance(), an.get());
}

TEST_F(AudienceNetworkFixture, SecondInterstitialShowFailsUntilTheReloadHasLoaded) {
  kit.LatestInterstitial()->Loaded();
  // Keep this pointer before showing: the show creates a second object, and LatestInterstitial()
  // then returns that one.
  auto* first = kit.LatestInterstitial();
  ASSERT_TRUE(an->ShowInterstitial());
  EXPECT_EQ(first->shows, 1);
  // The show began loading the next one at once.
  ASSERT_EQ(kit.InterstitialsCreated(), 2u);
  auto* second = kit.LatestInterstitial();
  EXPECT_EQ(second->loads, 1);

  EXPECT_FALSE(an->IsInterstitialAdReady());
  EXPECT_FALSE(an->ShowInterstitial());
  EXPECT_EQ(kit.InterstitialsCreated(), 2u) << "a load under way is not restarted";

  // The first ad closes while the second is still loading. One object from Start and one from the
  // show make 2; a third here would mean the close had thrown away a load in progress.
  first->Impression();
  first->Closed();
  EXPECT_EQ(interstitialClosed, 1);
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_FALSE(an->ShowInterstitial());
  EXPECT_EQ(kit.InterstitialsCreated(), 2u) << "the close keeps the reload that is under way";

  second->Loaded();
  EXPECT_TRUE(an->ShowInterstitial());
  EXPECT_EQ(second->shows, 1);
}

TEST_F(AudienceNetworkFixture, CloseLogsAndCompletesOnce) {
  kit.LatestInterstitial()->Loaded();
  auto* shown = kit.LatestInterstitial();
  ASSERT_TRUE(an->ShowInterstitial());
  // Capturing starts after the show, so the lines checked below come from the impression, click
  // and close events alone.
  Log::Capture cap;
  shown->Impression();
  shown->Clicked();
  shown->Closed();
  shown->Closed();  // disposed: raises nothing
  EXPECT_EQ(interstitialClosed, 1);
  EXPECT_TRUE(an->didInterstitialClose);
  EXPECT_TRUE(cap.Contains("Interstitial ad logged impression."));
  EXPECT_TRUE(cap.Contains("Interstitial ad clicked."));
  EXPECT_EQ(cap.Count("Interstitial ad did close."), 1u);
}

// Rewarded videos are created one at a time: the count stays 1 through the show and reaches 2 only
// at the close.
TEST_F(AudienceNetworkFixture, RewardedClosedEarlyStillCompletesAndReloads) {
  auto* video = kit.LatestRewarded();
  video->Loaded();
  ASSERT_TRUE(an->ShowRewardedVideo());
  EXPECT_FALSE(an->IsRewardedAdReady());
  EXPECT_EQ(kit.RewardedCreated(), 1u) << "a rewarded show does not load the next one";

  Log::Capture cap;
  video->Closed();  // no server validation: the player left early
  EXPECT_EQ(rewardedClosed, 1);
  EXPECT_TRUE(cap.Contains("Rewarded video ad did close."));
  ASSERT_EQ(kit.RewardedCreated(), 2u);
  EXPECT_EQ(kit.LatestRewarded()->loads, 1);
  // The close runs inside an action of the ad object itself, so the object is disposed there but
  // not yet destroyed. It still exists here, and the next call made from outside frees it.
  ASSERT_NE(kit.RewardedAt(0), nullptr);
  EXPECT_TRUE(kit.RewardedAt(0)->IsDisposed());
  // This call is made only for its clean-up; its result does not matter, as the replacement has
  // not loaded. Do not use video after it.
  an->ShowRewardedVideo();
  EXPECT_EQ(kit.RewardedAt(0), nullptr) << "freed by the next call from outside its actions";
}

// Completion hangs on the close alone: neither a positive nor a negative server answer runs the
// rewarded hook.
TEST_F(AudienceNetworkFixture, ServerValidationIsOnlyLogged) {
  auto* video = kit.LatestRewarded();
  video->Loaded();
  ASSERT_TRUE(an->ShowRewardedVideo());
  Log::Capture cap;
  video->Validated(true);
  video->Validated(false);
  EXPECT_TRUE(cap.Contains("Rewarded video ad validated by server"));
  EXPECT_TRUE(cap.Contains("Rewarded video ad not validated, or no response from server"));
  EXPECT_EQ(rewardedClosed, 0);
}

TEST_F(AudienceNetworkFixture, LoadFailures) {
  Log::Capture cap;
  kit.LatestInterstitial()->Failed("No fill");
  kit.LatestRewarded()->Failed("No fill");
  EXPECT_TRUE(cap.Contains("Interstitial ad failed to load with error: No fill"));
  EXPECT_TRUE(cap.Contains("RewardedVideo ad failed to load with error: No fill"));

  // A failed interstitial loads again at the next show request ...
  EXPECT_FALSE(an->ShowInterstitial());
  EXPECT_EQ(kit.InterstitialsCreated(), 2u);
  // ... a failed rewarded video stays unloaded for the run.
  EXPECT_FALSE(an->IsRewardedAdReady());
  EXPECT_FALSE(an->ShowRewardedVideo());
  EXPECT_EQ(kit.RewardedCreated(), 1u);
}

// A refused show uses up the loaded ad all the same. The interstitial is replaced at once, and the
// rewarded video no longer counts as ready.
TEST_F(AudienceNetworkFixture, KitRefusingToShowIsNotReportedAsShown) {
  auto* inter = kit.LatestInterstitial();
  inter->Loaded();
  inter->showSucceeds = false;
  EXPECT_FALSE(an->ShowInterstitial());
  EXPECT_EQ(kit.InterstitialsCreated(), 2u);  // a fresh one is loading

  auto* video = kit.LatestRewarded();
  video->Loaded();
  video->showSucceeds = false;
  EXPECT_FALSE(an->ShowRewardedVideo());
  EXPECT_FALSE(an->IsRewardedAdReady());
}

// Losing the activity is kept apart from a close: the gone hook runs instead of the closed hook,
// so the counts reach gone 2 and closed 0 over both formats.
TEST_F(AudienceNetworkFixture, ActivityDestroyedWithoutClose) {
  auto* video = kit.LatestRewarded();
  video->Loaded();
  ASSERT_TRUE(an->ShowRewardedVideo());
  Log::Capture cap;
  video->ActivityDestroyed();
  EXPECT_TRUE(cap.Contains("Rewarded video activity destroyed without being closed first."));
  EXPECT_TRUE(cap.Contains("Game should resume. User should not get a reward."));
  EXPECT_EQ(rewardedClosed, 0);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(kit.RewardedCreated(), 2u) << "the next rewarded video still loads";

  kit.LatestInterstitial()->Loaded();
  auto* inter = kit.LatestInterstitial();
  ASSERT_TRUE(an->ShowInterstitial());
  inter->ActivityDestroyed();
  EXPECT_TRUE(cap.Contains("Interstitial activity destroyed without being closed first."));
  EXPECT_TRUE(cap.Contains("Game should resume."));
  EXPECT_EQ(interstitialClosed, 0);
  EXPECT_EQ(gone, 2);
}

// Both effects are suppressed here, the log line and the gone hook; otherwise one ad would be
// reported as closed and then as lost.
TEST_F(AudienceNetworkFixture, ActivityDestroyedAfterCloseIsQuiet) {
  auto* video = kit.LatestRewarded();
  video->Loaded();
  ASSERT_TRUE(an->ShowRewardedVideo());
  video->Closed();
  Log::Capture cap;
  // The replacement's activity reports while the close flag is still set.
  kit.LatestRewarded()->ActivityDestroyed();
  EXPECT_FALSE(cap.ContainsPrefix("Rewarded video activity destroyed"));
  EXPECT_EQ(gone, 0);
}

TEST_F(AudienceNetworkFixture, CloseHandlerMayShowTheNextAdAtOnce) {
  // The controller's completion can start another request from inside the close.
  bool shownAgain = false;
  whenInterstitialCloses = [&] { shownAgain = AudienceNetworkManager::Instance().ShowInterstitial(); };
  kit.LatestInterstitial()->Loaded();
  auto* first = kit.LatestInterstitial();
  ASSERT_TRUE(an->ShowInterstitial());
  auto* second = kit.LatestInterstitial();
  // The second ad must be loaded before the first closes, or the show nested in the close would be
  // refused.
  second->Loaded();
  first->Closed();
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(second->shows, 1);
  // Start made the first object, the outer show the second and the nested show the third.
  ASSERT_EQ(kit.InterstitialsCreated(), 3u);
  kit.LatestInterstitial()->Loaded();
  // Without this reset the second close would show the third ad as well, and the last readiness
  // check would fail.
  whenInterstitialCloses = nullptr;
  second->Closed();  // the object shown from inside the first one's close
  EXPECT_EQ(interstitialClosed, 2);
  EXPECT_TRUE(an->IsInterstitialAdReady());
}

TEST(AudienceNetworkManagerLifetime, InstanceIsClearedByTheDestructor) {
  // The kit lives outside the inner block so it can still be asked, after the manager is gone,
  // whether an ad object remains.
  TestAudienceNetworkKit kit;
  {
    AudienceNetworkManager an(kit, {}, {"i", "r"});
    an.Start();
    EXPECT_TRUE(AudienceNetworkManager::Exists());
    kit.LatestInterstitial()->Loaded();
    kit.LatestInterstitial()->Closed();  // empty hooks are skipped
  }
  EXPECT_FALSE(AudienceNetworkManager::Exists());
  // The ad objects go with the manager: the rewarded video loaded by Start no longer exists in the
  // kit.
  EXPECT_EQ(kit.LatestRewarded(), nullptr);
}

}  // namespace
