/*
 * Checks TapjoyManager against a fake kit that counts requests, shows and spends and answers only
 * when a test tells it to. Once connected, the manager creates a kit placement for each catalog
 * entry that lists Tapjoy, requests its content and asks for the currency balance. From there two
 * paths run separately: content is checked, shown and requested again on dismissal, while currency
 * is collected by a spend whose answer pays the coins. The tests follow both through the manager's
 * two lookup maps, its view state, the hooks and the log.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "ads/TapjoyManager.h"
#include "platform/BuildDefine.h"
#include "platform/Log.h"
#include "platform/testing/TestTapjoyKit.h"

namespace {

using AdInfo = catalog::AdvertisementInfo;
using Id = AdInfo::AdvertisementID;
using Type = AdInfo::AdvertisementType;

AdInfo Placement(Id id, std::vector<Type> types) {
  AdInfo info;
  info.advertisementID = id;
  info.advertisementName = catalog::Name(id);
  info.listAdvertisementType = std::move(types);
  return info;
}

struct TapjoyFixture : ::testing::Test {
  TestTapjoyKit kit;
  // The three entries cover the cases for creation: Tapjoy alone, Tapjoy missing, and Tapjoy
  // second in the list. Two kit placements are therefore expected, and a search that looked only
  // at the first type would make one.
  std::vector<AdInfo> placements{
      Placement(Id::OfferWall, {Type::Tapjoy}),
      Placement(Id::UIScreenGame_Hint, {Type::AdMobRewarded, Type::UnityAdsRewarded}),
      Placement(Id::PowerSaving, {Type::AudienceNetworkInterstitial, Type::Tapjoy}),
  };
  int coins = 100;
  std::vector<std::tuple<int, int, int, int>> transfers;
  std::unique_ptr<TapjoyManager> tj;

  // Left to each test so that it can choose the settings or mark the kit as connected before Start
  // runs.
  void Make(TapjoyManager::Settings settings = {}) {
    AdapterHooks hooks;
    hooks.addCoins = [this](int n) { coins += n; };
    hooks.getCoins = [this] { return coins; };
    hooks.placements = [this]() -> std::vector<AdInfo>& { return placements; };
    tj = std::make_unique<TapjoyManager>(kit, hooks, settings);
    // Set before Start, so the view is complete by the time the manager begins to work. It records
    // each transfer for comparison instead of animating it.
    tj->views.coinTransfer = [this](int a, int b, int c, int d) { transfers.emplace_back(a, b, c, d); };
    tj->Start();
  }
  // Returns a reference into the list, not a copy. An unknown id throws, which ends the test with
  // a failure.
  const AdInfo& Info(Id id) {
    for (auto& p : placements)
      if (p.advertisementID == id) return p;
    throw std::logic_error("no placement");
  }
  // Throws when the manager has created no such placement, so a test stops with a message and not
  // on a null pointer.
  TestTapjoyKit::Placement& Kit(const char* name) {
    auto* p = kit.Find(name);
    if (!p) throw std::logic_error("no kit placement");
    return *p;
  }
};

TEST_F(TapjoyFixture, ConnectCreatesAPlacementPerTapjoyEntryAndAsksTheBalance) {
  Make();
  EXPECT_EQ(kit.debug, BuildDefine::TapjoyDebug()) << "debug builds switch the kit's debug mode on, release builds off";
  Log::Capture cap;
  kit.Connect();
  EXPECT_TRUE(cap.Contains("TapjoyManager HandleConnectSuccess "));
  EXPECT_TRUE(cap.Contains("TapjoyManager CreatePlacement OfferWall"));
  EXPECT_TRUE(cap.Contains("TapjoyManager CreatePlacement OfferWall Complete - RequestContent True"));
  EXPECT_TRUE(cap.Contains("TapjoyManager CreatePlacement PowerSaving Complete - RequestContent True"));
  EXPECT_FALSE(cap.ContainsPrefix("TapjoyManager CreatePlacement UIScreenGame_Hint"));
  ASSERT_EQ(kit.placements.size(), 2u);
  EXPECT_EQ(Kit("OfferWall").requests, 1);
  EXPECT_EQ(Kit("PowerSaving").requests, 1);
  EXPECT_EQ(tj->dicPlacementString.at(Id::OfferWall), "OfferWall");
  EXPECT_TRUE(tj->dicTJPlacement.at("OfferWall").RequestContent);
  EXPECT_EQ(kit.balanceRequests, 1);

  // A second connect creates nothing new.
  cap.Clear();
  // A reconnect raises the same event again. Placements already in the maps are skipped, so the
  // request count stays 1.
  kit.Connect();
  EXPECT_EQ(Kit("OfferWall").requests, 1);
  EXPECT_EQ(cap.Count("TapjoyManager CreatePlacement OfferWall Complete - RequestContent True"), 0u);
}

TEST_F(TapjoyFixture, StartAfterTheKitConnectedStillCreatesThePlacements) {
  // The event has already passed in this case and will not come again, so Start has to look at the
  // connected state itself.
  kit.connected = true;
  Make();
  EXPECT_EQ(kit.placements.size(), 2u);
}

TEST_F(TapjoyFixture, ContentChecksShowsAndRequests) {
  Make();
  kit.Connect();
  Log::Capture cap;
  EXPECT_FALSE(tj->IsContentReady(Info(Id::OfferWall)));
  EXPECT_FALSE(tj->ShowPlacement(Info(Id::OfferWall)));
  EXPECT_TRUE(cap.Contains("TapjoyManager IsContentReady OfferWall"));
  EXPECT_TRUE(cap.Contains("TapjoyManager ShowPlacement IsContentReady false OfferWall"));
  EXPECT_TRUE(tj->RequestPlacement(Info(Id::OfferWall)));
  // One request came from connecting and one from this call. It is allowed because no content has
  // arrived so far.
  EXPECT_EQ(Kit("OfferWall").requests, 2);

  Kit("OfferWall").RequestSucceeds(true);
  EXPECT_TRUE(cap.Contains("TapjoyManager Content available for OfferWall"));
  EXPECT_TRUE(tj->IsContentReady(Info(Id::OfferWall)));
  // Content that is waiting to be shown is not requested again; the call answers false and logs
  // the reason.
  EXPECT_FALSE(tj->RequestPlacement(Info(Id::OfferWall)));
  EXPECT_TRUE(cap.Contains("TapjoyManager RequestPlacement IsContentReady true OfferWall"));
  EXPECT_TRUE(tj->ShowPlacement(Info(Id::OfferWall)));
  EXPECT_TRUE(cap.Contains("TapjoyManager ShowPlacement OfferWall Complete - ShowContent "));
  EXPECT_EQ(Kit("OfferWall").shows, 1);

  // The request itself succeeded but brought no content, which is logged differently from content
  // being available.
  Kit("PowerSaving").RequestSucceeds(false);
  EXPECT_TRUE(cap.Contains("TapjoyManager No content available for PowerSaving"));
}

// A lookup takes two steps, from the id to a name and from the name to the record. Each step has
// its own log line, so the log tells which one failed.
TEST_F(TapjoyFixture, MissingPlacementsAnswerFalseWithTheirLines) {
  Make();
  Log::Capture cap;
  // Before any connect nothing exists; the hint placement never lists Tapjoy.
  EXPECT_FALSE(tj->IsContentReady(Info(Id::OfferWall)));
  kit.Connect();
  EXPECT_FALSE(tj->IsContentReady(Info(Id::UIScreenGame_Hint)));
  EXPECT_FALSE(tj->ShowPlacement(Info(Id::UIScreenGame_Hint)));
  EXPECT_FALSE(tj->RequestPlacement(Info(Id::UIScreenGame_Hint)));
  EXPECT_TRUE(cap.Contains("TapjoyManager IsContentReady dicPlacementString not key OfferWall"));
  EXPECT_TRUE(cap.Contains("TapjoyManager IsContentReady dicPlacementString not key UIScreenGame_Hint"));
  EXPECT_TRUE(cap.Contains("TapjoyManager ShowPlacement dicPlacementString not key UIScreenGame_Hint"));
  EXPECT_TRUE(cap.Contains("TapjoyManager RequestPlacement dicPlacementString not key UIScreenGame_Hint"));

  // A name without its placement record.
  tj->dicTJPlacement.erase("OfferWall");
  EXPECT_FALSE(tj->ShowPlacement(Info(Id::OfferWall)));
  EXPECT_TRUE(cap.Contains("TapjoyManager ShowPlacement dicTJPlacement not key OfferWall"));
}

TEST_F(TapjoyFixture, PlacementNotRequestedAtCreationIsRequestedByEachContentCheck) {
  Make();
  // Raises the event directly, which leaves the kit's connected flag down: the record is made, but
  // its content is not requested.
  kit.OnConnectSuccess.Invoke();  // reported before the connected flag is up
  ASSERT_FALSE(tj->dicTJPlacement.at("OfferWall").RequestContent);
  EXPECT_EQ(Kit("OfferWall").requests, 0);
  kit.connected = true;

  Log::Capture cap;
  EXPECT_FALSE(tj->IsContentReady(Info(Id::OfferWall)));
  EXPECT_EQ(Kit("OfferWall").requests, 1);
  EXPECT_TRUE(cap.Contains("TapjoyManager IsContentReady RequestContent fasle OfferWall"));
  Kit("OfferWall").RequestSucceeds(true);
  // The record still says "never requested": the next check asks again and answers false.
  EXPECT_FALSE(tj->IsContentReady(Info(Id::OfferWall)));
  EXPECT_EQ(Kit("OfferWall").requests, 2);
  EXPECT_FALSE(tj->ShowPlacement(Info(Id::OfferWall)));
  EXPECT_TRUE(cap.Contains("TapjoyManager ShowPlacement RequestContent fasle OfferWall"));
}

TEST_F(TapjoyFixture, DismissRequestsAgainAndHandsOverTheCatalogRecord) {
  Make();
  kit.Connect();
  Kit("OfferWall").RequestSucceeds(true);
  // The request's action is set on the catalog's record after the placement was made.
  int completed = 0;
  // Set on the list's own entry after the manager has already made its placement. A copy taken at
  // creation would lack this action, and completed would stay 0.
  placements[0].OnCompleted = [&] { ++completed; };
  AdInfo* handed = nullptr;
  tj->OnContentDismiss = [&](AdInfo& info) {
    handed = &info;
    if (info.OnCompleted) info.OnCompleted();
  };
  ASSERT_TRUE(tj->ShowPlacement(Info(Id::OfferWall)));
  Log::Capture cap;
  Kit("OfferWall").Dismissed();
  // Compares addresses, so an equal copy would not pass.
  EXPECT_EQ(handed, &placements[0]);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Kit("OfferWall").requests, 2) << "pre-loads the next show";
  EXPECT_TRUE(cap.ContainsPrefix("[TapjoyManager] Content dismissed for OfferWall"));
}

TEST_F(TapjoyFixture, CollectingThirtyFiveCurrencyPaysThirtyFiveCoins) {
  Make();
  kit.Connect();
  EXPECT_TRUE(tj->views.buttonOfferwall.shown);
  // With currency to collect, the offer wall button gives way; it returns once the balance is 0
  // again.
  kit.AnswerBalance("Gems", 35);
  EXPECT_EQ(tj->GetCurrency(), 35);
  EXPECT_EQ(tj->views.textTapjoyCoins, "35");
  EXPECT_FALSE(tj->views.buttonOfferwall.shown);

  std::pair<std::string, int> response;
  tj->OnSpendCurrencyResponse = [&](const std::string& n, int b) { response = {n, b}; };
  tj->GetTapjoyCoins();
  EXPECT_EQ(kit.spends, std::vector<int>{35});
  // Switched off while the answer is pending, so the same 35 cannot be spent a second time.
  EXPECT_FALSE(tj->views.buttonGetTapjoyCoins.interactable);
  EXPECT_EQ(coins, 100) << "nothing is paid before the kit answers";

  kit.AnswerSpend("Gems", 0);
  EXPECT_EQ(coins, 135);
  ASSERT_EQ(transfers.size(), 1u);
  // The last two values are the coin total before and after, 100 and 135, and so differ by the 35
  // collected.
  EXPECT_EQ(transfers[0], std::make_tuple(0, 35, 100, 135));
  EXPECT_EQ(tj->GetCurrency(), 0);
  EXPECT_EQ(tj->views.textTapjoyCoins, "0");
  EXPECT_TRUE(tj->views.buttonOfferwall.shown);
  EXPECT_TRUE(tj->views.buttonGetTapjoyCoins.interactable);
  EXPECT_EQ(response, std::make_pair(std::string("Gems"), 0));
}

TEST_F(TapjoyFixture, FailedSpendChangesNothingAndKeepsTheButtonOff) {
  Make();
  kit.Connect();
  kit.AnswerBalance("Gems", 35);
  std::string failure;
  tj->OnSpendCurrencyResponseFailure = [&](const std::string& e) { failure = e; };
  tj->GetTapjoyCoins();
  // A failed spend leaves both sides as they were: the 35 currency remain and the coins stay at
  // 100.
  kit.FailSpend("offline");
  EXPECT_EQ(failure, "offline");
  EXPECT_EQ(coins, 100);
  EXPECT_EQ(tj->GetCurrency(), 35);
  EXPECT_FALSE(tj->views.buttonGetTapjoyCoins.interactable);
  EXPECT_TRUE(transfers.empty());

  // A balance failure turns the button back on.
  kit.FailBalance("offline");
  EXPECT_TRUE(tj->views.buttonGetTapjoyCoins.interactable);
}

TEST_F(TapjoyFixture, StaleBalanceNeverTakesCoinsAway) {
  Make();
  kit.Connect();
  kit.AnswerBalance("Gems", 35);
  tj->GetTapjoyCoins();
  // More currency arrived on the server before the spend: 100 - 35 = 65 left.
  kit.AnswerSpend("Gems", 65);
  EXPECT_EQ(coins, 135);
  EXPECT_EQ(tj->GetCurrency(), 65);
  EXPECT_FALSE(tj->views.buttonOfferwall.shown);
}

TEST_F(TapjoyFixture, TestCoinSwitchAnswersAtOnceWithOneHundred) {
  Make({.DebugPrint = true, .bTestTapjoyCoin = true});
  tj->GetCurrencyBalance();
  EXPECT_EQ(tj->GetCurrency(), 100);
  EXPECT_EQ(kit.balanceRequests, 1) << "the kit is still asked";
  tj->GetTapjoyCoins();
  EXPECT_EQ(kit.spends, std::vector<int>{100});
  // Paid without any answer from the kit: 100 coins plus the fixed 100. The currency then reads
  // 100 again, so it can be collected repeatedly.
  EXPECT_EQ(coins, 200);
  EXPECT_EQ(tj->GetCurrency(), 100);
}

TEST_F(TapjoyFixture, DebugPrintOffWritesNoLine) {
  // Capturing starts before the manager is built, so lines written by Start count too.
  Log::Capture cap;
  Make({.DebugPrint = false});
  kit.Connect();
  tj->IsContentReady(Info(Id::UIScreenGame_Hint));
  Kit("OfferWall").RequestSucceeds(true);
  tj->ShowPlacement(Info(Id::OfferWall));
  Kit("OfferWall").Dismissed();
  kit.AnswerBalance("Gems", 5);
  tj->GetTapjoyCoins();
  kit.AnswerSpend("Gems", 0);
  // The work itself must not depend on the switch: 5 currency still become 5 coins, 100 + 5 = 105.
  EXPECT_EQ(coins, 105);
  for (const auto& line : cap.Lines()) EXPECT_EQ(line.text.find("Tapjoy"), std::string::npos) << line.text;
}

TEST(TapjoyManagerLifetime, DestructorUnsubscribesAndClearsTheInstance) {
  // Outlives the manager on purpose: a listener left in the kit would refer to a destroyed object
  // when the last Connect raises its event.
  TestTapjoyKit kit;
  {
    TapjoyManager tj(kit, {}, {});
    tj.Start();
    EXPECT_TRUE(TapjoyManager::Exists());
    EXPECT_EQ(&TapjoyManager::Instance(), &tj);
  }
  EXPECT_FALSE(TapjoyManager::Exists());
  EXPECT_FALSE(kit.OnConnectSuccess.HasListeners());
  EXPECT_FALSE(kit.OnSpendCurrencyResponse.HasListeners());
  kit.Connect();  // nobody listens any more
}

}  // namespace
