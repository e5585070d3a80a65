// The title screen: first-start counting, the lifted bottom row, free coins, the offer
// wall's controls, the timed gift, sharing and the social page.
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "platform/BuildDefine.h"
#include "ads/TapjoyManager.h"
#include "platform/testing/TestTapjoyKit.h"
#include "playfield/CoinTransfer.h"
#include "popups/NoticePopup.h"
#include "screens/parts/TimedRewardsView.h"
#include "screens/UIScreenTitle.h"

using namespace menus_test;
using PCT = WordSearchController::PlayCountType;

namespace {

// Bottom() is the row that the title raises by the catalog's AdHeight to make room at the lower
// edge.
class TitleScreen : public MenuTest {
 protected:
  UIScreenTitle& Title() { return menus->Title(); }
  ui::Node& Bottom() { return *Title().adHandlingObject; }
};

// The start is counted at the title's first showing and not when the player comes back to it. The
// lift has the same rule: applied on each showing, it would push the row 90 px higher every time.
TEST_F(TitleScreen, FirstStartCountsOncePerRunAndTheBottomRowLiftsOnce) {
  cat.AdHeight = 90;
  catalog::AchievementInfo first{"ach_first", "First Visit", 10, catalog::AchievementInfo::AchievementType::AppRunCount, 1};
  cat.achievementInfos = {first};
  // Signed in before Build, because the title's first showing happens inside it and the
  // achievement is expected to be reported by then.
  gameServices.SetSignedIn(true);
  Build();  // the title shows at start-up
  EXPECT_EQ(controller->GetPlayCount(PCT::Result, "FirstStart"), 1);
  ASSERT_EQ(gameServices.progressReports.size(), 1u);
  EXPECT_EQ(gameServices.progressReports[0].achievementId, "ach_first");
  const float lifted = Bottom().AnchoredPosition().y;

  for (int i = 0; i < 3; ++i) {
    ShowScreen("mode");
    screens->Show(ScreenId::Title, {.back = true});
    Run(0.5f);
  }
  EXPECT_EQ(controller->GetPlayCount(PCT::Result, "FirstStart"), 1);
  EXPECT_FLOAT_EQ(Bottom().AnchoredPosition().y, lifted);
  // y grows downwards, so higher means more negative: -12 - 90 = -102.
  EXPECT_FLOAT_EQ(lifted, -12 - 90);  // built 12 px above the bottom, then AdHeight higher

  // A new run of the app counts again.
  menus.reset();
  // The controller and its counts stay while the screens are made anew, so the count goes from 1
  // to 2. This shows that the "already counted" state belongs to the screen and not to the saved
  // counts.
  MenuDeps deps;
  deps.settings = MenuSettings{};
  menus = BuildMenuScreens(*ctx, deps);
  // The screen controller is not started again, so the two calls it would make for a first showing
  // are made by hand.
  menus->Title().Initialize();
  menus->Title().OnShowing("");
  EXPECT_EQ(controller->GetPlayCount(PCT::Result, "FirstStart"), 2);
}

// In the normal layout the settings button is shown and both sound buttons are hidden; the
// featured layout, tested further down, turns this round.
TEST_F(TitleScreen, ShowsCoinsFreeCoinAmountAndHidesLoading) {
  cat.initialCoins = 345;
  cat.watchMovieFreeCoin = 50;
  Build();
  EXPECT_EQ(TextOf(*Title().CoinsText), "345");
  EXPECT_EQ(TextOf(*Title().WatchMovieCoinsText), "50");
  EXPECT_FALSE(Title().loadingObject->ActiveSelf());
  EXPECT_TRUE(Title().gameObjectSetting->ActiveSelf());
  EXPECT_FALSE(Title().buttonSoundON->ActiveSelf());
  EXPECT_FALSE(Title().buttonSoundOFF->ActiveSelf());
  Tap(At(Screen("title"), "play"));
  Run(0.5f);
  EXPECT_EQ(screens->CurrentScreenId(), "pickchar");
}

// The coins are paid when the video completes, 120 + 50 = 170, and the texts catch up afterwards:
// the reward counts 0 to 50 while the wallet counts 120 to 170.
TEST_F(TitleScreen, FreeCoinsAfterWatchingCountUpAndPay) {
  cat.initialCoins = 120;
  cat.watchMovieFreeCoin = 50;
  Build();
  ads.rewardedReady = true;
  Tap(At(Screen("title"), "bottom/freeCoinsCard/freeCoins"));
  EXPECT_EQ(ads.rewardedShows, 1);
  EXPECT_EQ(controller->GetCoins(), 120);  // nothing before the end of the video
  ads.CompleteRewarded();

  EXPECT_EQ(controller->GetCoins(), 170);
  CoinTransfer& t = *Title().coinTransfer;
  EXPECT_EQ(t.fFromStart, 0);
  EXPECT_EQ(t.fFromEnd, 50);
  EXPECT_EQ(t.fToStart, 120);
  EXPECT_EQ(t.fToEnd, 170);
  Run(2.0f);
  EXPECT_EQ(TextOf(*Title().CoinsText), "170");
}

TEST_F(TitleScreen, NoVideoShowsTheNoAdvertisementNoticeAndPaysNothing) {
  cat.initialCoins = 120;
  Build();
  ads.rewardedReady = false;
  Tap(At(Screen("title"), "bottom/freeCoinsCard/freeCoins"));
  EXPECT_TRUE(adsPopup->IsDisplayed());
  EXPECT_EQ(controller->GetCoins(), 120);
  // Without a Tapjoy adapter the offer wall cannot show either.
  adsPopup->Hide(false);
  // The popup was hidden without animation just before, so the check that follows can only be met
  // by the offer wall's own failure.
  Title().OnClickOfferWall();
  EXPECT_TRUE(adsPopup->IsDisplayed());
}

// Adds a Tapjoy manager on a test kit whose answers the test gives by hand.
class TitleWithTapjoy : public TitleScreen {
 protected:
  // Call after Build. The hooks reach the controller through the fixture at the time they are
  // called, and one must exist by then.
  void MakeTapjoy() {
    AdapterHooks hooks;
    hooks.addCoins = [this](int amount) { controller->AddCoins(amount); };
    hooks.getCoins = [this] { return controller->GetCoins(); };
    // The return type is written out because a deduced one would drop the reference and return a
    // copy of the placement list.
    hooks.placements = [this]() -> std::vector<catalog::AdvertisementInfo>& { return controller->AdvertisementInfos(); };
    tapjoy = std::make_unique<TapjoyManager>(kit, hooks, TapjoyManager::Settings{false, false});
    tapjoy->Start();
  }
  // The menus and the controller go first, so no screen is left when the manager is destroyed.
  void TearDown() override {
    TitleScreen::TearDown();
    tapjoy.reset();
  }
  TestTapjoyKit kit;
  std::unique_ptr<TapjoyManager> tapjoy;
};

// While there is currency to collect, the collect button is active and the offer wall button
// hidden; at a balance of 0 it is the other way round.
TEST_F(TitleWithTapjoy, OfferWallButtonShowsOnlyWithoutOfferCurrency) {
  cat.initialCoins = 100;
  Build();
  MakeTapjoy();
  kit.Connect();
  // Connecting may already have asked for the balance, so the test compares with the count at this
  // point instead of a fixed number.
  const int asked = kit.balanceRequests;
  // Build showed the title before the manager existed; this showing is the first that can reach
  // it.
  screens->ShowDisplay(ScreenId::Title);  // each showing asks for the balance
  EXPECT_EQ(kit.balanceRequests, asked + 1);
  struct Case {
    int balance;
    bool offerWallShown;
    const char* text;
  };
  for (const Case& k : {Case{0, true, "0"}, Case{35, false, "35"}}) {
    kit.AnswerBalance("gems", k.balance);
    // The title takes over the balance in its per-frame step, so a frame must pass between the
    // answer and the checks.
    Frame(0.016f);
    EXPECT_EQ(Title().buttonOfferwall->ActiveSelf(), k.offerWallShown) << k.balance;
    EXPECT_EQ(TextOf(*Title().textTapjoyCoins), k.text);
    EXPECT_EQ(Interactable(*Title().buttonGetTapjoyCoins), k.balance > 0);
  }

  // Collecting the 35: spent, paid as coins, and the offer wall is offered again.
  Tap(*Title().buttonGetTapjoyCoins);
  ASSERT_EQ(kit.spends, std::vector<int>{35});
  // The spend has been sent but not answered. The button must be off in between, or a second tap
  // could collect the same 35 again.
  Frame(0.016f);
  EXPECT_FALSE(Interactable(*Title().buttonGetTapjoyCoins));
  // The spend is confirmed with 0 left, and the 35 are paid as coins: 100 + 35 = 135.
  kit.AnswerSpend("gems", 0);
  EXPECT_EQ(controller->GetCoins(), 135);
  EXPECT_EQ(Title().coinTransfer->fToStart, 100);
  EXPECT_EQ(Title().coinTransfer->fToEnd, 135);
  Frame(0.016f);
  EXPECT_TRUE(Title().buttonOfferwall->ActiveSelf());
  EXPECT_EQ(TextOf(*Title().textTapjoyCoins), "0");
}

TEST_F(TitleWithTapjoy, OfferWallShowsThePlacement) {
  Build();
  MakeTapjoy();
  kit.Connect();
  kit.Find("OfferWall")->RequestSucceeds(true);
  Tap(*Title().buttonOfferwall);
  EXPECT_EQ(kit.Find("OfferWall")->shows, 1);
  EXPECT_FALSE(adsPopup->IsDisplayed());
}

// The hour runs down by frame time: 3600 - 1 = 3599 s reads 00:59:59, 2400 s later 1199 s reads
// 00:19:59, and another 1200 s takes it past zero, so the gift is ready again.
TEST_F(TitleScreen, TimedGiftIsReadyAtFirstStartThenCountsDown) {
  cat.initialCoins = 200;
  Build();
  TimedRewardsView& gift = *Title().timedGift();
  ui::Node& button = *Title().giftNode;
  const auto& v = gift.views();
  EXPECT_TRUE(Interactable(button));
  EXPECT_TRUE(v.gameObjectClaimActives[0]->ActiveSelf());
  EXPECT_FALSE(v.gameObjectClaimInactives[0]->ActiveSelf());
  EXPECT_EQ(TextOf(*v.textReward), "30");

  Tap(button);
  EXPECT_EQ(controller->GetCoins(), 230);
  EXPECT_EQ(Title().coinTransfer->fFromEnd, 30);
  EXPECT_EQ(Title().coinTransfer->fToStart, 200);
  EXPECT_EQ(Title().coinTransfer->fToEnd, 230);
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  // The notification is set for the moment the next gift is due, one hour after the claim.
  EXPECT_DOUBLE_EQ(notifications.scheduled[0].delaySeconds, 3600);
  EXPECT_FALSE(Interactable(button));
  EXPECT_FALSE(v.gameObjectClaimActives[0]->ActiveSelf());
  EXPECT_TRUE(v.gameObjectClaimInactives[0]->ActiveSelf());

  Frame(1.0f);
  EXPECT_EQ(TextOf(*v.textInfos[0]), "00:59:59");
  Frame(40 * 60.0f);
  EXPECT_EQ(TextOf(*v.textInfos[0]), "00:19:59");
  Frame(20 * 60.0f);
  EXPECT_TRUE(Interactable(button));
  EXPECT_TRUE(v.gameObjectClaimActives[0]->ActiveSelf());
}

// The title says what happened to the text from the share's answer, whatever the class.
TEST_F(TitleScreen, ShareThatCopiesSaysSoAndASheetSaysNothing) {
  share.result = ShareResult::Copied;
  Build();
  Tap(At(Screen("title"), "share"));
  // menuSettings is untouched here, so the shared text must equal the one made from default
  // settings.
  ASSERT_EQ(share.shared, std::vector<std::string>{MenuSettings{}.ShareText()});
  ASSERT_TRUE(menus->Notice().IsDisplayed());
  EXPECT_EQ(menus->Notice().Title(), "Copied!");
  // Closed before the second share; otherwise the first notice would still be up and the last
  // check would fail.
  menus->Notice().Hide(false);

  share.result = ShareResult::SheetShown;
  Tap(At(Screen("title"), "share"));
  EXPECT_EQ(share.shared.size(), 2u);
  EXPECT_FALSE(menus->Notice().IsDisplayed());
}

TEST_F(TitleScreen, FailedShareOrSocialPageIsReported) {
  // Needs an address that does not count as a placeholder, or the title would have no "social"
  // button to tap.
  menuSettings.gamePage = "https://wordsearch.games.org/";
  share.result = ShareResult::NotShared;
  openUrl.succeeds = false;
  Build();
  Tap(At(Screen("title"), "share"));
  ASSERT_EQ(share.shared.size(), 1u);
  EXPECT_TRUE(menus->Notice().IsDisplayed());
  EXPECT_EQ(menus->Notice().Title(), "Oops!");
  menus->Notice().Hide(false);

  Tap(At(Screen("title"), "social"));
  // The page is tried first and the notice follows from the failed answer.
  EXPECT_EQ(openUrl.opened, std::vector<std::string>{"https://wordsearch.games.org/"});
  EXPECT_TRUE(menus->Notice().IsDisplayed());
}

// A build left at the placeholder address has no page to send a player to.
TEST_F(TitleScreen, TheGamesPageLeadsShareAndLikeUsAndAPlaceholderHidesThem) {
  struct Case {
    std::string page;
    bool real;
  };
  for (const Case& k : std::vector<Case>{{"https://wordsearch.example/", false},
                                         {"https://www.example.org/ws", false},
                                         {"https://play.wordfinders.net/ws", true}}) {
    SCOPED_TRACE(k.page);
    // From the second round on, the previous menus must be released before building again. The
    // test services live on, which is why the list of shared texts is cleared as well.
    if (menus) TearDown();
    menuSettings.gamePage = k.page;
    share.shared.clear();
    share.result = ShareResult::SheetShown;
    Build();
    // For a placeholder page the button is not built at all, so Find returns null; it is not
    // merely hidden.
    EXPECT_EQ(Screen("title").Find("social") != nullptr, k.real);
    Tap(At(Screen("title"), "share"));
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].find("example") == std::string::npos, true) << share.shared[0];
    EXPECT_EQ(share.shared[0].find(k.page) != std::string::npos, k.real) << share.shared[0];
    // rfind with position 0 matches only at the start, so this asks whether the text begins with
    // the message.
    EXPECT_EQ(share.shared[0].rfind(MenuSettings{}.ShareMessage(), 0), 0u) << "the invitation itself stays";
  }
}

TEST_F(TitleScreen, FeaturedLayoutShowsTheSoundButtonForTheOtherState) {
  cat.featured = true;
  Build();
  EXPECT_FALSE(Title().gameObjectSetting->ActiveSelf());
  // No sound controller: sound reads off, so the button that switches it on shows.
  EXPECT_TRUE(Title().buttonSoundON->ActiveSelf());
  EXPECT_FALSE(Title().buttonSoundOFF->ActiveSelf());
  // Switching the sound off reaches the controller as 0, with or without a sound controller to act
  // on it.
  Title().ToggleSoundValueChanged(false);
  EXPECT_EQ(controller->soundToggle, 0);
}

// Each fault costs only its own entry: the ftp address and the unknown key "colour" are reported
// and socialUrl keeps its default, while the valid waitNextUI beside them is taken.
TEST(MenuSettingsFile, FaultsKeepDefaults) {
  auto load = ParseMenuSettings(R"({"socialUrl": "ftp://x", "waitNextUI": 2.5, "colour": 1})", "menus.json");
  EXPECT_EQ(load.faults.size(), 2u);
  EXPECT_EQ(load.settings.socialUrl, MenuSettings{}.socialUrl);
  EXPECT_FLOAT_EQ(load.settings.waitNextUI, 2.5f);
  auto shipped = LoadMenuSettings(std::string(WORDSEARCH_SOURCE_DIR) + "/content/menus.json");
  EXPECT_TRUE(shipped.ok());
  // The shipped links lead to the game's own page.
  MenuSettings real = shipped.settings;
  real.gamePage = "https://play.wordfinders.net/ws";
  EXPECT_EQ(real.SocialLink(), real.gamePage);
  // Takes the text after the last line break, which must be the link alone. Without any line break
  // rfind gives npos, npos + 1 wraps to 0 and the whole text is compared.
  EXPECT_EQ(real.ShareText().substr(real.ShareText().rfind('\n') + 1), real.gamePage);
}

// The refused cases cover reserved domains and endings, a subdomain with a port, capitals,
// localhost and an address inside the message. The kept ones include a host that merely begins
// like a reserved name, so a plain substring test would not pass.
TEST(MenuSettingsFile, PlaceholderHostsAreRefusedAndRealPagesKept) {
  struct Case {
    const char* json;
    bool refused;
  };
  for (const Case& k : std::vector<Case>{
           {R"({"socialUrl": "https://www.example.com/wordsearch"})", true},
           {R"({"shareUrl": "http://EXAMPLE.org"})", true},
           {R"({"shareUrl": "https://shop.example.net:8080/x"})", true},
           {R"({"socialUrl": "https://game.invalid/"})", true},
           {R"({"socialUrl": "https://localhost/"})", true},
           {R"({"shareMessage": "Play! https://play.example/store?id=1"})", true},
           {R"({"socialUrl": "https://social.network/wordsearch"})", false},
           {R"({"shareUrl": "https://examples.company/page"})", false},
           {R"({"shareMessage": "Play with me!"})", false},
       }) {
    const auto load = ParseMenuSettings(k.json, "menus.json");
    EXPECT_EQ(!load.ok(), k.refused) << k.json;
    if (k.refused) {
      // A refused value must leave no trace in what the player gets: both the link and the share
      // text equal the defaults.
      EXPECT_EQ(load.settings.SocialLink(), MenuSettings{}.SocialLink()) << k.json;
      EXPECT_EQ(load.settings.ShareText(), MenuSettings{}.ShareText()) << k.json;
    }
  }
}

// Reads each file under content, at any depth, and tests every address in it, so a new content
// file is covered without changing this test.
TEST(ShippedContent, NamesNoPlaceholderHost) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(WORDSEARCH_SOURCE_DIR) + "/content")) {
    if (!entry.is_regular_file()) continue;
    // Binary mode keeps the bytes as they are on every platform.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each "://" marks an address. The search resumes 3 characters on, past the mark just found,
    // so the loop moves forward and ends at npos.
    for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3))
      EXPECT_FALSE(IsPlaceholderAddress(text.substr(at, 80))) << entry.path() << ": " << text.substr(at, 60);
    // Also catches the name where it is written without "://" and the loop would pass it by.
    EXPECT_EQ(text.find("example.com"), std::string::npos) << entry.path();
  }
}

}  // namespace
