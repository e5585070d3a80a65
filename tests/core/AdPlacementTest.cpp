// Advertisement placements: pacing, networks in order, completion, interstitials,
// notifications and power saving.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "ads/AdsController.h"
#include "ads/TapjoyManager.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/TestAdvertisingService.h"
#include "platform/testing/TestTapjoyKit.h"
#include "platform/testing/TestVideoAdNetwork.h"
#include "platform/ILocalNotifications.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using ID = catalog::AdvertisementInfo::AdvertisementID;
using Type = catalog::AdvertisementInfo::AdvertisementType;
using PCT = WordSearchController::PlayCountType;

namespace {

// Runs WordSearchController against in-memory services, with fake advertising networks and a clock
// moved by hand, so that each advertisement ends exactly when a test says so. Placement() builds
// one catalog entry with its pacing interval, current counter and ordered networks; Make() puts
// such entries into the standard catalog and starts the controller. Tests then request an
// advertisement, finish it through the fake, and compare the payment callback, IsAdShowing and the
// play counts. PowerSavingTest adds a Tapjoy manager that works on the controller's own placement
// list.
catalog::AdvertisementInfo Placement(ID id, int adShown, int cur, std::vector<Type> networks, bool removeAds = false) {
  catalog::AdvertisementInfo a;
  a.advertisementName = catalog::Name(id);
  a.advertisementID = id;
  a.AdShown = adShown;
  a.curAdShow = cur;
  a.listAdvertisementType = std::move(networks);
  a.RemoveAdsApply = removeAds;
  return a;
}

class RecordingNotifications : public ILocalNotifications {
 public:
  // Ids count up from "1", so no two notifications share one. Cancel() removes an id from pending
  // only; delays and bodies keep the full history of what was scheduled.
  std::string Schedule(double delay, const std::string&, const std::string&, const std::string& body,
                       const std::string&) override {
    pending.push_back(std::to_string(++next));
    delays.push_back(delay);
    bodies.push_back(body);
    return pending.back();
  }
  void Cancel(const std::string& id) override { std::erase(pending, id); }
  std::vector<std::string> pending, bodies;
  std::vector<double> delays;
  int next = 0;
};

class AdPlacements : public ::testing::Test {
 protected:
  // Only wires the fakes. The controller isn't built here because each test needs its own catalog,
  // so a test has to call Make() before it uses c.
  void SetUp() override {
    dir = MakeTempDir("ads");
    services.files = &files;
    services.prefs = &prefs;
    services.clock = &clock;
    services.advertising = &platformAds;
    services.videoAds = &video;
    services.localNotifications = &notifications;
  }
  // The catalog is complete before the controller is constructed from it. With the default of 3,
  // an interstitial is due at every third start; a background stay is measured against a
  // powerSavingTime of 60.
  void Make(std::vector<catalog::AdvertisementInfo> placements, int numLevels = 3) {
    auto cat = StandardCatalog(dir);
    cat.advertisementInfos = std::move(placements);
    cat.numLevelStartBeforeAdShown = numLevels;
    cat.powerSavingTime = 60;
    c = std::make_unique<WordSearchController>(cat, services);
    c->Start();
  }
  std::filesystem::path dir;
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  TestAdvertisingService platformAds;
  TestVideoAdNetwork video;
  RecordingNotifications notifications;
  Services services;
  // Declared last and so destroyed first, while the fakes that services points to are still alive.
  std::unique_ptr<WordSearchController> c;
};

TEST_F(AdPlacements, OneAdvertisementPerAdShownRequests) {
  Make({Placement(ID::UIScreenTitle_FreeCoins, 3, 3, {Type::AdMobRewarded})});
  // With the counter at 3 and an interval of 3, the first two requests pay at once and the third
  // shows the advertisement. The network is ready from the start, so pacing alone decides this.
  platformAds.rewardedReady = true;
  int paid = 0;
  auto request = [&] { return c->ShowRewardedAd(ID::UIScreenTitle_FreeCoins, [&] { ++paid; }, nullptr); };
  EXPECT_TRUE(request());
  EXPECT_TRUE(request());
  EXPECT_EQ(paid, 2);  // completed at once, no advertisement
  EXPECT_EQ(platformAds.rewardedShows, 0);
  EXPECT_TRUE(request());
  EXPECT_EQ(platformAds.rewardedShows, 1);
  EXPECT_TRUE(c->IsAdShowing);
  // The third payment is held back until the advertisement completes.
  EXPECT_EQ(paid, 2);
  platformAds.CompleteRewarded();
  EXPECT_EQ(paid, 3);
  EXPECT_FALSE(c->IsAdShowing);
  EXPECT_EQ(c->GetPlayCount(PCT::WatchingVideo, "Show"), 1);
  // "End" counts each paid completion, with or without an advertisement, while "Show" counts just
  // the one really shown: 3 against 1.
  EXPECT_EQ(c->GetPlayCount(PCT::WatchingVideo, "End"), 3);
  // The shown advertisement started a new round of three, so the next two requests succeed without
  // another show.
  EXPECT_TRUE(request());
  EXPECT_TRUE(request());
  EXPECT_EQ(platformAds.rewardedShows, 1);
}

TEST_F(AdPlacements, NoReadyNetworkFailsAndAsksToLoad) {
  Make({Placement(ID::UIScreenGame_Hint, 1, 0, {Type::AdMobInterstitial, Type::AdMobRewarded, Type::UnityAdsRewarded})});
  Log::Capture cap;
  int paid = 0;
  EXPECT_FALSE(c->ShowRewardedAd(ID::UIScreenGame_Hint, [&] { ++paid; }, nullptr));
  EXPECT_FALSE(c->ShowRewardedAd(ID::UIScreenGame_Hint, [&] { ++paid; }, nullptr));
  EXPECT_EQ(paid, 0);
  // Each refused request asks both AdMob kinds to load, so two requests make two loads of each.
  EXPECT_EQ(platformAds.interstitialLoads, 2);
  EXPECT_EQ(platformAds.rewardedLoads, 2);
  // A refused request still lowers the counter, from 0 to -1 to -2. It stays at or below zero, so
  // the advertisement remains due once a network is ready.
  EXPECT_EQ(c->GetAdvertisementInfo(ID::UIScreenGame_Hint)->curAdShow, -2);
  EXPECT_TRUE(cap.Contains("ShowRewardedAd UIScreenGame_Hint AdMobRewarded False"));
  EXPECT_FALSE(c->ShowRewardedAd(ID::UIScreenGame_X2, nullptr, nullptr));  // no such placement
}

TEST_F(AdPlacements, RemoveAdsCompletesAtOnceWithoutCounting) {
  Make({Placement(ID::UIScreenGame_Back, 2, 2, {Type::AdMobRewarded}, true)});
  int paid = 0;
  EXPECT_TRUE(c->ShowRewardedAd(ID::UIScreenGame_Back, [&] { ++paid; }, nullptr));
  EXPECT_EQ(paid, 1);
  // The counter is still 2: a player without advertisements doesn't use up the pacing. The request
  // is recorded under "RemoveShow" instead.
  EXPECT_EQ(c->GetAdvertisementInfo(ID::UIScreenGame_Back)->curAdShow, 2);
  EXPECT_EQ(c->GetPlayCount(PCT::WatchingVideo, "RemoveShow"), 1);
}

TEST_F(AdPlacements, SkippedOrFailedVideoPaysNothingAndReleasesTheGame) {
  Make({Placement(ID::UIScreenGame_TimesUp, 1, 0, {Type::UnityAdsRewarded})});
  int paid = 0;
  // Counter 0 and interval 1 make every request due for a video. Readiness is set again before
  // each request so that all three really start one.
  video.ready.insert("rewarded");
  ASSERT_TRUE(c->ShowRewardedAd(ID::UIScreenGame_TimesUp, [&] { ++paid; }, nullptr));
  EXPECT_TRUE(c->IsAdShowing);
  video.End(VideoAdResult::Skipped);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(c->IsAdShowing);
  video.ready.insert("rewarded");
  ASSERT_TRUE(c->ShowRewardedAd(ID::UIScreenGame_TimesUp, [&] { ++paid; }, nullptr));
  video.End(VideoAdResult::Failed);
  EXPECT_FALSE(c->IsAdShowing);
  video.ready.insert("rewarded");
  ASSERT_TRUE(c->ShowRewardedAd(ID::UIScreenGame_TimesUp, [&] { ++paid; }, nullptr));
  video.End(VideoAdResult::Finished);
  // Of the three endings, only Finished pays. The two before it had to clear IsAdShowing, or the
  // game would stay held.
  EXPECT_EQ(paid, 1);
  platformAds.rewardedReady = true;
}

TEST_F(AdPlacements, InterstitialAtEveryThirdStartNeverTheFirst) {
  Make({});
  AdsController ads(&video, true, AdsController::InterstitialType::UnityAds, "zone");
  std::vector<int> shownAt;
  for (int start = 1; start <= 7; ++start) {
    video.ready.insert("zone");
    // The interstitial comes up inside StartCategory, so comparing the number of shows before and
    // after the call tells whether this start triggered one.
    const size_t before = video.shows.size();
    c->StartCategory(std::string("animals"));
    if (video.shows.size() > before) {
      shownAt.push_back(start);
      EXPECT_TRUE(c->IsAdShowing);
      video.End(VideoAdResult::Finished);
      EXPECT_FALSE(c->IsAdShowing);
    }
    // Lets the board arrive before the next start, so that each pass is a separate, complete
    // start.
    WaitForBoard(*c);
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
}

TEST_F(AdPlacements, FreeCoinNotificationReplacesThePendingOne) {
  Make({});
  c->scheduleNotification(3600);
  c->scheduleNotification(3600);
  // Both calls reach the fake, but the first id has been cancelled by the time the second returns.
  EXPECT_EQ(notifications.pending.size(), 1u);
  EXPECT_EQ(notifications.bodies.back(), "FreeCoin Open");
  // The stored id must be that of the notification still pending, since a later call needs it to
  // cancel that one.
  EXPECT_EQ(prefs.GetString("QDZFreeCoin"), notifications.pending.front());
}

class PowerSavingTest : public AdPlacements {
 protected:
  // Make() has to run first because the hook hands out the controller's list by reference through
  // c. Readiness is set last, once the kit holds its placements. "PowerSaving" is ready in either
  // case; bothReady decides about the other one.
  void MakeWithTapjoy(bool bothReady) {
    Make({Placement(ID::PowerSaving, 1, 0, {Type::Tapjoy}), Placement(ID::SpecialOffer, 1, 0, {Type::Tapjoy})});
    AdapterHooks hooks;
    hooks.placements = [this]() -> std::vector<catalog::AdvertisementInfo>& { return c->AdvertisementInfos(); };
    tapjoy = std::make_unique<TapjoyManager>(kit, hooks, TapjoyManager::Settings{});
    kit.Connect();
    tapjoy->Start();
    for (auto& [name, p] : kit.placements) p->ready = bothReady || name == "PowerSaving";
  }
  TestTapjoyKit kit;
  // Declared after kit and destroyed before it. Both go before the controller in the base class,
  // which the hook refers to.
  std::unique_ptr<TapjoyManager> tapjoy;
};

TEST_F(PowerSavingTest, OfferedOnlyAfterLongEnoughInBackground) {
  MakeWithTapjoy(true);
  Log::Capture cap;
  c->OnApplicationPause(true);
  // 30 is below the powerSavingTime of 60 and brings no offer; the 61 of the second stay is just
  // above it.
  clock.Advance(30);
  c->OnApplicationPause(false);
  EXPECT_FALSE(cap.ContainsPrefix("PowerSaving "));
  c->OnApplicationPause(true);
  clock.Advance(61);
  c->OnApplicationPause(false);
  // Both placements are ready, so either log line is accepted. What matters is that an offer came
  // up and holds the game.
  EXPECT_TRUE(cap.Contains("PowerSaving 1") || cap.Contains("PowerSaving 2"));
  EXPECT_TRUE(c->IsAdShowing);
}

}  // namespace
