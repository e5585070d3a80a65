/*
 * Tests the simulated ad networks with a clock the tests move by hand: a test builds a
 * LocalAdStage, gives it to a network and passes seconds to Update. The stage holds the one ad on
 * screen and a queue of events, so loads, failures and results reach their listeners during an
 * Update, not inside the call that led to them. Audience Network and Tapjoy are mostly driven
 * through the game's adapters, which turn those events into hook calls. The Tapjoy tests also
 * follow a currency balance from the offer wall to a file on disk and into coins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/AudienceNetworkManager.h"
#include "ads/TapjoyManager.h"
#include "platform/BuildDefine.h"
#include "platform/Log.h"
#include "platform/local/LocalAdKits.h"
#include "platform/local/LocalAdStage.h"
#include "platform/local/LocalAdvertisingService.h"
#include "platform/local/LocalAudienceNetworkKit.h"
#include "platform/local/LocalTapjoyKit.h"
#include "platform/local/LocalVideoAdNetwork.h"

namespace fs = std::filesystem;

namespace {

// The Update steps in the tests are worked out from these numbers: a load takes 2 s, Tapjoy
// connects after 1 s, and an ad can be skipped after 3 s. Change one and the steps must follow. A
// fillRate of 1.0 makes each load succeed and 0.0 makes each fail, so the outcome does not depend
// on chance.
AdSettings Settings(double fillRate = 1.0) {
  AdSettings s;
  s.local.seed = 7;
  s.local.loadDelaySeconds = 2.0;
  s.local.fillRate = fillRate;
  s.local.interstitialSeconds = 5.0;
  s.local.rewardedSeconds = 15.0;
  s.local.offerWallSeconds = 10.0;
  s.local.skippableAfterSeconds = 3.0;
  s.tapjoy.connectDelaySeconds = 1.0;
  s.tapjoy.currencyPerOfferWall = 35;
  s.tapjoy.currencyName = "Gems";
  return s;
}

// ---- the stage ----

TEST(LocalAdStage, EventsWaitForALaterUpdate) {
  LocalAdStage stage(1);
  std::vector<std::string> seen;
  stage.Post(&stage, [&] {
    seen.push_back("posted");
    // Posted while Update is running its events, so it must wait for the next one; were it run at
    // once, an event that posts itself again would never let Update return.
    stage.Post(&stage, [&] { seen.push_back("chained"); });
  });
  stage.Schedule(&stage, 1.0, [&] { seen.push_back("later"); });
  EXPECT_TRUE(seen.empty());
  stage.Update(0);
  EXPECT_EQ(seen, std::vector<std::string>{"posted"}) << "an event raised during Update waits";
  stage.Update(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "chained"}));
  stage.Update(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "chained", "later"}));
}

TEST(LocalAdStage, CancelDropsAnOwnersEventsEvenWithinTheSameUpdate) {
  LocalAdStage stage(1);
  int a = 0, b = 0;
  // Owners are told apart by address alone, so plain ints will do and their values are never read.
  int ownerA = 0, ownerB = 0;
  // Posted first and so run first: it cancels an event that is already due in the same Update. An
  // Update that took its due events out beforehand and did not look again would still raise a to
  // 1.
  stage.Post(&ownerB, [&] { stage.Cancel(&ownerA); ++b; });
  stage.Post(&ownerA, [&] { ++a; });
  stage.Update(0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(stage.PendingCount(), 0u);
}

TEST(LocalAdStage, OneAdAtATimeCountedDownAndFinishedByItself) {
  LocalAdStage stage(1);
  int owner = 0;
  std::vector<LocalAdOutcome> outcomes;
  auto ad = [&](const char* placement) {
    LocalAdStage::Ad a;
    a.network = "AdMob";
    a.placement = placement;
    a.kind = AdKind::Interstitial;
    a.duration = 5;
    a.skippableAfter = 3;
    a.onEnd = [&](LocalAdOutcome o) { outcomes.push_back(o); };
    return a;
  };
  ASSERT_TRUE(stage.Present(&owner, ad("one")));
  EXPECT_FALSE(stage.Present(&owner, ad("two")));
  const CurrentAdvertisement* cur = stage.Current();
  ASSERT_NE(cur, nullptr);
  EXPECT_EQ(cur->network, "AdMob");
  EXPECT_EQ(cur->placement, "one");
  EXPECT_EQ(cur->kind, AdKind::Interstitial);
  EXPECT_DOUBLE_EQ(cur->duration, 5);
  EXPECT_FALSE(cur->canCloseEarly);

  stage.Update(2);
  EXPECT_DOUBLE_EQ(stage.Current()->remaining, 3);
  EXPECT_FALSE(stage.CloseEarly()) << "not skippable yet";
  stage.Update(1);
  EXPECT_TRUE(stage.Current()->canCloseEarly);
  // 2 + 1 + 2 uses up the 5 s. An ad that runs out reports within this same Update, while one
  // ended by Finish or CloseEarly reports in the next.
  stage.Update(2);
  EXPECT_EQ(stage.Current(), nullptr);
  EXPECT_EQ(outcomes, std::vector<LocalAdOutcome>{LocalAdOutcome::Finished});
}

TEST(LocalAdStage, SeededFillRepeats) {
  auto draws = [](uint64_t seed) {
    LocalAdStage stage(seed);
    std::vector<bool> v;
    for (int i = 0; i < 64; ++i) v.push_back(stage.DrawFill(0.5));
    return v;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
  LocalAdStage stage(5);
  EXPECT_TRUE(stage.DrawFill(1.0));
  EXPECT_FALSE(stage.DrawFill(0.0));
}

// ---- the platform's advertising service ----

TEST(LocalAdvertisingService, LoadsAfterTheDelayAndReportsOnALaterUpdate) {
  LocalAdStage stage(1);
  LocalAdvertisingService ads(stage, Settings());
  int closed = 0, completed = 0, skipped = 0;
  ads.OnInterstitialClosed.Add([&] { ++closed; });
  ads.OnRewardedCompleted.Add([&] { ++completed; });
  ads.OnRewardedSkipped.Add([&] { ++skipped; });

  // No load was asked for: the service starts both loads by itself when constructed, and they need
  // the full 2 s, here 1.9 and then 0.1.
  EXPECT_FALSE(ads.ShowInterstitial());
  stage.Update(1.9);
  EXPECT_FALSE(ads.IsInterstitialReady());
  stage.Update(0.1);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_TRUE(ads.IsRewardedReady());

  // Watched to the end.
  ASSERT_TRUE(ads.ShowRewarded());
  // The refusal does not use up the loaded interstitial: it can be shown further down without
  // another 2 s of loading.
  EXPECT_FALSE(ads.ShowInterstitial()) << "the stage is taken";
  EXPECT_EQ(stage.Current()->network, "AdMob");
  EXPECT_EQ(stage.Current()->kind, AdKind::Rewarded);
  ASSERT_TRUE(stage.Finish());
  EXPECT_EQ(completed, 0) << "never inside the call";
  stage.Update(0);
  EXPECT_EQ(completed, 1);

  // Closed early: a skip.
  ASSERT_TRUE(ads.ShowInterstitial());
  stage.Update(3);
  ASSERT_TRUE(stage.CloseEarly());
  EXPECT_EQ(closed, 0);
  stage.Update(0);
  EXPECT_EQ(closed, 1);

  // Rewarded reloads after its close and can be skipped.
  stage.Update(2);
  ASSERT_TRUE(ads.ShowRewarded());
  stage.Update(3);
  ASSERT_TRUE(stage.CloseEarly());
  stage.Update(0);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(completed, 1);
}

TEST(LocalAdvertisingService, NoFillLeavesItUnreadyUntilAskedAgain) {
  LocalAdStage stage(1);
  LocalAdvertisingService ads(stage, Settings(0.0));
  Log::Capture cap;
  stage.Update(2);
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_TRUE(cap.Contains("[LocalAdvertisingService] interstitial failed to load: no fill"));
  ads.LoadInterstitial();
  // Only the load just asked for is waiting, so the two failed loads scheduled no retry of their
  // own. The video network below does retry.
  EXPECT_EQ(stage.PendingCount(), 1u);
}

// ---- the video network ----

TEST(LocalVideoAdNetwork, PlacementsResultsAndFailures) {
  LocalAdStage stage(1);
  AdSettings s = Settings();
  s.videoNetwork.zoneId = "betweenBoards";
  LocalVideoAdNetwork video(stage, s);
  std::vector<VideoAdResult> results;
  auto record = [&](VideoAdResult r) { results.push_back(r); };

  video.Show("rewarded", record);
  EXPECT_TRUE(results.empty()) << "a failure also waits for Update";
  stage.Update(0);
  EXPECT_EQ(results, std::vector<VideoAdResult>{VideoAdResult::Failed});

  stage.Update(2);
  EXPECT_TRUE(video.IsReady("interstitial"));
  EXPECT_TRUE(video.IsReady("rewarded"));
  EXPECT_TRUE(video.IsReady("betweenBoards"));
  EXPECT_FALSE(video.IsReady("unknown"));

  video.Show("betweenBoards", record);
  EXPECT_EQ(stage.Current()->network, "UnityAds");
  EXPECT_EQ(stage.Current()->placement, "betweenBoards");
  stage.Update(5);  // left alone, it finishes and reports in the same Update
  EXPECT_EQ(results.back(), VideoAdResult::Finished);

  video.Show("rewarded", record);
  stage.Update(3);
  stage.CloseEarly();
  stage.Update(0);
  EXPECT_EQ(results.back(), VideoAdResult::Skipped);
  // 3 s went by during the show, longer than the 2 s load, and yet nothing is ready: the reload
  // starts when the ad has ended, not when it is shown.
  EXPECT_FALSE(video.IsReady("rewarded"));
  stage.Update(2);
  EXPECT_TRUE(video.IsReady("rewarded")) << "reloads after a show";
}

TEST(LocalVideoAdNetwork, KeepsTryingAfterNoFill) {
  LocalAdStage stage(1);
  LocalVideoAdNetwork video(stage, Settings(0.0));
  // Several failed rounds on purpose: the count below stays at three only if each retry takes the
  // place of the last instead of piling up.
  for (int i = 0; i < 5; ++i) stage.Update(2);
  EXPECT_FALSE(video.IsReady("interstitial"));
  EXPECT_EQ(stage.PendingCount(), 3u) << "each placement has its next try scheduled";
}

// ---- Audience Network, through its adapter ----

struct LocalAudienceNetwork : ::testing::Test {
  LocalAdStage stage{1};
  AdSettings settings = Settings();
  std::unique_ptr<LocalAudienceNetworkKit> kit;
  std::unique_ptr<AudienceNetworkManager> an;
  int interstitialClosed = 0, rewardedClosed = 0;

  // Takes the fill rate as an argument, which is why this is not SetUp: the rate has to be in
  // settings before the kit is made, and Start begins the loads. A test calls it before touching
  // the two pointers, which are null until then.
  void Make(double fill) {
    settings.local.fillRate = fill;
    kit = std::make_unique<LocalAudienceNetworkKit>(stage, settings);
    AdapterHooks hooks;
    hooks.onInterstitialClosed = [this] { ++interstitialClosed; };
    hooks.onRewardedClosed = [this] { ++rewardedClosed; };
    an = std::make_unique<AudienceNetworkManager>(*kit, hooks, AudienceNetworkManager::Settings{"i", "r"});
    an->Start();
  }
  void TearDown() override {
    // The adapter was built on *kit, so it is destroyed first and never outlives the kit.
    an.reset();
    kit.reset();
  }
};

TEST_F(LocalAudienceNetwork, LoadShowAndCloseEarly) {
  Make(1.0);
  Log::Capture cap;
  stage.Update(1);
  EXPECT_FALSE(an->IsInterstitialAdReady());
  stage.Update(1);
  EXPECT_TRUE(an->IsInterstitialAdReady());
  EXPECT_TRUE(an->IsRewardedAdReady());

  ASSERT_TRUE(an->ShowRewardedVideo());
  EXPECT_FALSE(cap.Contains("RewardedVideo ad logged impression.")) << "not inside Show";
  stage.Update(0);
  EXPECT_TRUE(cap.Contains("RewardedVideo ad logged impression."));
  stage.Update(3);
  ASSERT_TRUE(stage.CloseEarly());
  EXPECT_EQ(rewardedClosed, 0);
  stage.Update(0);
  EXPECT_EQ(rewardedClosed, 1) << "a close completes the placement, watched or not";
  EXPECT_FALSE(cap.Contains("Rewarded video ad validated by server"));
  stage.Update(2);
  EXPECT_TRUE(an->IsRewardedAdReady());

  // Watched to the end: validated, then closed.
  ASSERT_TRUE(an->ShowRewardedVideo());
  ASSERT_TRUE(stage.Finish());
  stage.Update(0);
  EXPECT_TRUE(cap.Contains("Rewarded video ad validated by server"));
  EXPECT_EQ(rewardedClosed, 2);

  // Interstitial: two in a row, the second waits for the reload begun by the first show.
  ASSERT_TRUE(an->ShowInterstitial());
  // This second counts twice: it is viewing time and also the first half of the 2 s reload that
  // ShowInterstitial began. The Update(1) after the refusal supplies the other half.
  stage.Update(1);
  ASSERT_TRUE(stage.Finish());
  stage.Update(0);
  EXPECT_EQ(interstitialClosed, 1);
  EXPECT_FALSE(an->ShowInterstitial()) << "the reload has had 1 s of its 2 s";
  stage.Update(1);
  EXPECT_TRUE(an->ShowInterstitial());
}

TEST_F(LocalAudienceNetwork, NoFill) {
  Make(0.0);
  Log::Capture cap;
  stage.Update(2);
  EXPECT_TRUE(cap.Contains("Interstitial ad failed to load with error: No fill"));
  EXPECT_TRUE(cap.Contains("RewardedVideo ad failed to load with error: No fill"));
  EXPECT_FALSE(an->ShowInterstitial());
  EXPECT_FALSE(an->ShowRewardedVideo());
}

// ---- Tapjoy, through its adapter ----

struct LocalTapjoy : ::testing::Test {
  fs::path dir;
  std::string balanceFile;
  LocalAdStage stage{1};
  std::vector<catalog::AdvertisementInfo> placements;
  int coins = 0;

  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's balance file.
    dir = fs::temp_directory_path() / ("wordsearch-ads-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same id may have left. The folder is not created again
    // here: the kit makes it when it stores a balance, and tests that need a file beforehand
    // create it themselves.
    fs::remove_all(dir);
    balanceFile = (dir / "tapjoy_balance.json").string();
    catalog::AdvertisementInfo wall;
    wall.advertisementID = catalog::AdvertisementInfo::AdvertisementID::OfferWall;
    wall.listAdvertisementType = {catalog::AdvertisementInfo::AdvertisementType::Tapjoy};
    placements.push_back(wall);
  }
  void TearDown() override { fs::remove_all(dir); }

  AdapterHooks Hooks() {
    AdapterHooks h;
    h.addCoins = [this](int n) { coins += n; };
    h.getCoins = [this] { return coins; };
    h.placements = [this]() -> std::vector<catalog::AdvertisementInfo>& { return placements; };
    return h;
  }
  int FileBalance() {
    std::ifstream in(balanceFile);
    return nlohmann::json::parse(in).at("balance").get<int>();
  }
};

TEST_F(LocalTapjoy, OfferWallEarnsPersistentCurrencyThatTurnsIntoCoins) {
  {
    LocalTapjoyKit kit(stage, Settings(), balanceFile);
    TapjoyManager tj(kit, Hooks(), {});
    tj.Start();
    EXPECT_EQ(kit.DebugEnabled(), BuildDefine::TapjoyDebug());
    stage.Update(0.5);
    EXPECT_FALSE(kit.IsConnected());
    stage.Update(0.5);
    ASSERT_TRUE(kit.IsConnected());
    stage.Update(0);  // balance answer
    EXPECT_EQ(tj.GetCurrency(), 0);
    EXPECT_FALSE(tj.IsContentReady(placements[0]));
    stage.Update(2);
    ASSERT_TRUE(tj.IsContentReady(placements[0]));

    int dismissed = 0;
    tj.OnContentDismiss = [&](catalog::AdvertisementInfo&) {
      ++dismissed;
      tj.GetCurrencyBalance();  // as the controller does after the offer wall
    };
    ASSERT_TRUE(tj.ShowPlacement(placements[0]));
    EXPECT_EQ(stage.Current()->kind, AdKind::Offerwall);
    // The wall can be closed from the first moment, without the 3 s wait of the other ads, and
    // closing it still earns the full 35.
    EXPECT_TRUE(stage.Current()->canCloseEarly);
    ASSERT_TRUE(stage.CloseEarly());
    EXPECT_EQ(dismissed, 0);
    stage.Update(0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(kit.Balance(), 35);
    EXPECT_EQ(FileBalance(), 35);
    stage.Update(0);
    EXPECT_EQ(tj.GetCurrency(), 35);
    EXPECT_FALSE(tj.views.buttonOfferwall.shown);

    tj.GetTapjoyCoins();
    EXPECT_EQ(coins, 0);
    stage.Update(0);
    EXPECT_EQ(coins, 35);
    EXPECT_EQ(kit.Balance(), 0);
    EXPECT_EQ(FileBalance(), 0);
    EXPECT_TRUE(tj.views.buttonOfferwall.shown);
  }

  // A later run starts from the stored balance.
  {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the kit reads it. 12 differs from the 0 the first run stored, so it can only come from here.
    std::ofstream(balanceFile) << R"({"balance": 12})";
    LocalTapjoyKit kit(stage, Settings(), balanceFile);
    EXPECT_EQ(kit.Balance(), 12);
  }
}

TEST_F(LocalTapjoy, SpendingMoreThanTheBalanceOrBeforeConnectFails) {
  LocalTapjoyKit kit(stage, Settings(), balanceFile);
  std::vector<std::string> failures;
  kit.OnSpendCurrencyResponseFailure.Add([&](const std::string& e) { failures.push_back(e); });
  kit.OnGetCurrencyBalanceResponseFailure.Add([&](const std::string& e) { failures.push_back(e); });
  // Both calls come before the connection is up and fail for that reason, though the balance of 0
  // could not cover the spend either: the connection is checked first.
  kit.SpendCurrency(1);
  kit.GetCurrencyBalance();
  stage.Update(0);
  stage.Update(1);  // connected
  kit.SpendCurrency(5);
  kit.SpendCurrency(-1);
  stage.Update(0);
  EXPECT_EQ(failures, (std::vector<std::string>{"Not connected", "Not connected", "Balance too low", "Invalid amount"}));
}

TEST_F(LocalTapjoy, UnreadableBalanceFileIsMovedAside) {
  fs::create_directories(dir);
  std::ofstream(balanceFile) << "{ not json";
  Log::Capture cap;
  // The constructor reads the file, so the log capture has to exist by now. The bad file is
  // renamed, not overwritten, which keeps its bytes, and the balance starts again from 0.
  LocalTapjoyKit kit(stage, Settings(), balanceFile);
  EXPECT_EQ(kit.Balance(), 0);
  EXPECT_TRUE(fs::exists(balanceFile + ".corrupt"));
  EXPECT_FALSE(fs::exists(balanceFile));
  EXPECT_TRUE(cap.ContainsPrefix("[LocalTapjoyKit] Currency balance file"));
}

TEST_F(LocalTapjoy, FailedWriteIsNotReportedAsASpend) {
  fs::create_directories(dir);
  std::ofstream(balanceFile) << R"({"balance": 20})";
  LocalTapjoyKit kit(stage, Settings(), balanceFile);
  stage.Update(1);
  ASSERT_TRUE(kit.IsConnected());
  // The folder is full: no temporary file can be made beside the balance.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() == 0) {  // the owner's bits do not bind root: a folder in the file's place does
    fs::permissions(dir, fs::perms::owner_all);
    // The x inside keeps the folder from being empty, and a file cannot be renamed over a folder.
    fs::remove(balanceFile);
    fs::create_directories(balanceFile + "/x");
  }
  int responses = 0;
  std::string failure;
  kit.OnSpendCurrencyResponse.Add([&](const std::string&, int) { ++responses; });
  kit.OnSpendCurrencyResponseFailure.Add([&](const std::string& e) { failure = e; });
  kit.SpendCurrency(20);
  stage.Update(0);
  EXPECT_EQ(responses, 0);
  EXPECT_EQ(failure, "Balance could not be stored");
  // The balance must survive the failure: had it dropped to 0 here, the player would lose 20
  // without getting anything for it.
  EXPECT_EQ(kit.Balance(), 20);
  if (::geteuid() != 0) {
    EXPECT_EQ(FileBalance(), 20);
  }
  // Gives back the write permission, without which TearDown could not remove the folder's
  // contents.
  fs::permissions(dir, fs::perms::owner_all);
}

}  // namespace

namespace {

TEST(LocalAdKits, BundleSharesOneStageAndKeepsTheBalanceInTheDataFolder) {
  const fs::path dir = fs::temp_directory_path() / ("wordsearch-adkits-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    AdSettings s = Settings();
    LocalAdKits kits(s, dir.string());
    kits.Update(2);
    // Takes the shared stage with the advertising service's ad. The video network has its own ad
    // loaded, so its failure comes from the busy stage alone.
    ASSERT_TRUE(kits.advertising.ShowRewarded());
    ASSERT_TRUE(kits.video.IsReady("rewarded"));
    std::vector<VideoAdResult> results;
    kits.video.Show("rewarded", [&](VideoAdResult r) { results.push_back(r); });
    kits.Update(0);
    EXPECT_EQ(results, std::vector<VideoAdResult>{VideoAdResult::Failed}) << "one stage: one ad at a time";

    ASSERT_TRUE(kits.stage.Finish());
    kits.Update(0);
    auto wall = kits.tapjoy.CreatePlacement("OfferWall");
    wall->RequestContent();
    kits.Update(2);
    ASSERT_TRUE(wall->IsContentReady());
    wall->ShowContent();
    kits.Update(10);  // left alone, the wall closes by itself
    EXPECT_EQ(kits.tapjoy.Balance(), 35);
  }
  EXPECT_TRUE(fs::exists(dir / LocalAdKits::TapjoyBalanceFileName));
  fs::remove_all(dir);
}

}  // namespace
