/*
 * Gives each menu test a freshly wired app without a device. SetUp fills a catalog and points the
 * service table at the test services; the test then edits cat, options or menuSettings and calls
 * Build, which creates the objects in dependency order and starts them. Time then moves through
 * Frame and its callers Run and ShowScreen, while Tap and the lookup helpers press and read nodes
 * by path. The controller, screens, popups and rewards are handed to one another as raw pointers,
 * so TearDown releases users before what they use.
 */
#pragma once
// The menu screens on a real controller, screen controller and view tree, with test
// services: a manual clock, in-memory files and preferences, scriptable ads and game
// services. The screens the menus lead to (avatar picker, game, settings) are stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/ControllerFixture.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/TestAdvertisingService.h"
#include "platform/testing/TestGameServices.h"
#include "platform/testing/TestLocalNotifications.h"
#include "platform/testing/TestOpenUrl.h"
#include "platform/testing/TestShare.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "popups/NeedCoinsPopup.h"
#include "popups/Popup.h"
#include "rewards/DailyRewards.h"
#include "rewards/TimedRewards.h"
#include "look/GameContext.h"
#include "screens/MenuScreens.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"

namespace menus_test {

using ID = catalog::AdvertisementInfo::AdvertisementID;
using Type = catalog::AdvertisementInfo::AdvertisementType;

// Counts how often it is shown and does nothing else then. value() throws for an id that
// ScreenIdNamed does not know, so a misspelt stub fails the test at once.
class StubScreen : public UIScreen {
 public:
  StubScreen(const std::string& id, ui::Node& node) : UIScreen(ScreenIdNamed(id).value(), ScreenId::Title, node) {}
  void OnShowing(const std::string&) override { ++showings; }
  int showings = 0;
};

// The name is derived from the id, so the two cannot disagree.
inline catalog::AdvertisementInfo Placement(ID id, std::vector<Type> networks) {
  catalog::AdvertisementInfo a;
  a.advertisementName = catalog::Name(id);
  a.advertisementID = id;
  a.listAdvertisementType = std::move(networks);
  return a;
}

inline catalog::RewardEntry Coins(int amount) { return {"Coins", amount, "reward/coins"}; }

// What a test may change before Build().
struct MenuOptions {
  // A false switch here or on the next line leaves the matching pointer in MenuDeps null, so the
  // menus are built without those rewards.
  bool dailyRewards = true;
  bool timedRewards = true;
  // When false, ctx->sharedPopups gets no "needCoins" entry, and a purchase that falls short is
  // told by the notice popup instead.
  bool needCoinsPopup = true;
  std::vector<catalog::RewardEntry> dailyList{Coins(25), Coins(50), {"Char", 1, "reward/char"}, Coins(75)};
  std::vector<catalog::RewardEntry> timedList{Coins(30)};
};

class MenuTest : public ::testing::Test {
 protected:
  // Sets data and pointers and starts nothing. A derived SetUp calls this first and alters cat
  // afterwards: cat is assigned whole here, so earlier changes would be lost.
  void SetUp() override {
    dir = fixture::MakeTempDir("menus");
    cat = fixture::StandardCatalog(dir);
    cat.advertisementInfos = {Placement(ID::UIScreenTitle_FreeCoins, {Type::AdMobRewarded}),
                              Placement(ID::OfferWall, {Type::Tapjoy})};
    services.files = &files;
    services.prefs = &prefs;
    services.clock = &clock;
    services.advertising = &ads;
    services.share = &share;
    services.openUrl = &openUrl;
    services.gameServices = &gameServices;
    services.localNotifications = &notifications;
  }

  // Resetting an empty pointer does nothing, so a test may call this in its body to build again,
  // and the framework's own call at the end still works. files, prefs and stage are not cleared
  // and keep what the first round left in them.
  void TearDown() override {
    menus.reset();
    daily.reset();
    timed.reset();
    needCoins.reset();
    screens.reset();
    stubs.clear();
    adsPopup.reset();
    controller.reset();
  }

  // Builds the controller, the tree, the screen controller and the menus, and starts them.
  void Build() {
    controller = std::make_unique<WordSearchController>(cat, services);
    controller->Start();
    // Arguments in braces are evaluated left to right, so the layers join the root in the order
    // background, screens, popups, overlay.
    ctx = std::make_unique<GameContext>(GameContext{stage.Root(), Layer("background"), Layer("screens"),
                                                    Layer("popups"), Layer("overlay"), stage.Tweens(),
                                                    stage.Waits(), services, nullptr, nullptr, {}});
    ctx->controller = controller.get();
    screens = std::make_unique<UIScreenController>(stage.Tweens(), 300.0f);
    ctx->screenController = screens.get();
    ctx->navigator = screens.get();
    adsPopupNode = &Popup::BuildNode(ctx->popupLayer, "ads", {400, 300});
    adsPopup = std::make_unique<Popup>(*adsPopupNode);
    screens->adsPopup = adsPopup.get();
    if (options.needCoinsPopup) {
      needCoins = std::make_unique<NeedCoinsPopup>(*ctx, NeedCoinsPopup::BuildNode(*ctx));
      ctx->sharedPopups["needCoins"] = needCoins.get();
    }

    if (options.dailyRewards) {
      daily = std::make_unique<DailyRewards>(clock, prefs, options.dailyList);
      daily->Start();
    }
    if (options.timedRewards) {
      timed = std::make_unique<TimedRewards>(clock, prefs, options.timedList);
      timed->Start();
    }
    MenuDeps deps;
    deps.dailyRewards = daily.get();
    deps.timedRewards = timed.get();
    deps.settings = menuSettings;
    // Changes the copy held by deps; menuSettings stays as the test wrote it.
    deps.settings->waitNextUI = 1.5f;
    menus = BuildMenuScreens(*ctx, deps);
    // The stubs join uiScreens before screens->Start(), so the controller starts with the full
    // list. Each node is named after its id, which lets Screen() find it.
    for (const char* id : {"pickchar", "game", "setting"}) {
      ui::Node& n = ctx->screenLayer.CreateChild(id);
      n.Stretch();
      stubs.push_back(std::make_unique<StubScreen>(id, n));
      screens->uiScreens.push_back(stubs.back().get());
    }
    screens->Start();
    Frame(0);
  }

  // One frame of the stage and the screens' own per-frame steps.
  void Frame(float dt) {
    // The manual clock is not advanced here: code that counts dt moves on, code that reads the
    // clock sees the same time until the test sets another.
    for (UIScreen* s : screens->uiScreens) s->Update(dt);
    stage.Update(dt);
  }
  // Frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) {
    // The 1e-4 margin absorbs rounding in the summed t, so Run(0.5f) gives 30 frames and not a
    // 31st.
    const float dt = 1.0f / 60.0f;
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  // Shows a screen and lets its slide finish.
  void ShowScreen(const std::string& id) {
    screens->Show(ScreenIdNamed(id).value());
    Run(0.5f);
  }

  // A second Build adds new layers beside the old ones. Screen() searches through ctx, so it finds
  // the newest.
  ui::Node& Layer(const char* name) {
    ui::Node& n = stage.Root().CreateChild(name);
    n.Stretch();
    return n;
  }
  ui::Node& Screen(const char* id) const { return *ctx->screenLayer.Find(id); }
  ui::Node& At(const ui::Node& from, const char* path) const {
    ui::Node* n = from.FindPath(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  static std::string TextOf(const ui::Node& n) {
    // A node without a Text yields a marker string, so the comparison fails with a readable value
    // instead of a null access.
    const ui::Text* t = n.Get<ui::Text>();
    return t ? t->text : "<no text>";
  }
  // Clicks the button component itself; no pointer position is involved.
  static void Tap(ui::Node& n) { n.Get<ui::Button>()->Click(); }
  static bool Interactable(const ui::Node& n) { return n.Get<ui::Button>()->IsInteractable(); }
  static float Alpha(const ui::Node& n) { return ui::EffectiveAlpha(n); }

  std::filesystem::path dir;
  catalog::Catalog cat;
  MenuOptions options;
  MenuSettings menuSettings;  // the game's page: the build's
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  TestAdvertisingService ads;
  TestShare share;
  TestOpenUrl openUrl;
  TestGameServices gameServices;
  TestLocalNotifications notifications;
  Services services;

  // Declared before the objects that use its nodes, tweens and waits: members are destroyed in
  // reverse order, so the stage goes after them.
  ui::Stage stage;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<GameContext> ctx;
  std::unique_ptr<UIScreenController> screens;
  ui::Node* adsPopupNode = nullptr;
  std::unique_ptr<Popup> adsPopup;
  std::unique_ptr<NeedCoinsPopup> needCoins;
  std::unique_ptr<DailyRewards> daily;
  std::unique_ptr<TimedRewards> timed;
  std::unique_ptr<MenuScreens> menus;
  // screens->uiScreens points at these, so they are cleared only after screens is gone.
  std::vector<std::unique_ptr<StubScreen>> stubs;
};

}  // namespace menus_test
