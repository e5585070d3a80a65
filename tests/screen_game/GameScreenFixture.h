/*
 * Builds a playable game around a test and lets it be driven frame by frame. Build wires the
 * services, catalog, controllers, screens and popups together through one shared GameContext, and
 * has to run before any other helper. Play then starts a board and brings up the game screen, Step
 * and Run pass time, and FindWord or Tap act as the player, the first on the controller and the
 * second through the pointer input. The controller and the screens depend on each other: hooks let
 * the controller ask whether the game is shown or paused.
 */
#pragma once
// The game screen on a stage with the real screen and game controllers built from the
// small test catalog, the real sound front over a recording player, the app-wide
// popups, and either a scriptable advertising service or the desktop ad stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/AsyncTask.h"
#include "core/ControllerFixture.h"
#include "core/WordSearchController.h"
#include "platform/AdSettings.h"
#include "platform/local/LocalAdStage.h"
#include "platform/local/LocalAdvertisingService.h"
#include "platform/local/LocalStoreRating.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestAdvertisingService.h"
#include "platform/testing/TestPushNotifications.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "popups/AppPopups.h"
#include "look/GameContext.h"
#include "screens/GameScreenBuild.h"
#include "look/SoundController.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"

namespace game_test {

using ID = catalog::AdvertisementInfo::AdvertisementID;
using Type = catalog::AdvertisementInfo::AdvertisementType;
using BoardState = catalog::BoardState;

// Modes of the test catalog.
constexpr int kNormal = 0;
constexpr int kTimed = 1;
constexpr int kSequential = 2;
// Build appends the daily mode to the catalog, so this number holds only while the standard
// catalog has exactly three modes.
constexpr int kDaily = 3;

// Makes a placement named after its id that tries the given networks.
inline catalog::AdvertisementInfo Placement(ID id, std::vector<Type> networks) {
  catalog::AdvertisementInfo a;
  a.advertisementName = catalog::Name(id);
  a.advertisementID = id;
  a.AdShown = 1;
  a.curAdShow = 1;  // every request tries the networks
  a.listAdvertisementType = std::move(networks);
  return a;
}

// Fills the place of a screen the tests only navigate to; it adds nothing to the base class.
class StubScreen : public UIScreen {
 public:
  StubScreen(const std::string& id, const std::string& backid, ui::Node& node)
      : UIScreen(ScreenIdNamed(id).value(), ScreenIdNamed(backid), node) {}
};

struct FixtureOptions {
  bool localAds = false;  // the desktop ad stage (and the overlay) instead of the test service
  // Coins paid for a completed board on Easy, in every mode.
  int rewardEasy = 40;
};

class GameScreen : public ::testing::Test {
 protected:
  // Makes only the directory. Building is left to each test, so that options and settings can be
  // chosen first.
  void SetUp() override { dir = fixture::MakeTempDir("screen_game"); }

  void Build(FixtureOptions options = {}) {
    auto cat = fixture::StandardCatalog(dir);
    catalog::ModeInfo daily = fixture::Mode("Daily", catalog::ModeInfo::SortType::Alphabetical);
    daily.isDaily = true;
    cat.modeInfos.push_back(daily);
    // Runs after the daily mode was added, so that mode pays as well.
    for (auto& m : cat.modeInfos) m.rewardCoins = {{"Easy", options.rewardEasy}, {"Hard", 60}};
    // Only the first difficulty gets a next-board placement. The popup tests rely on the second
    // having none.
    cat.difficultyInfos[0].advertisementID = ID::UIScreenGame_Next_Easy;
    for (auto& category : cat.categoryInfos) category.categoryIcon = "category/" + category.categoryName;
    for (auto& ch : cat.charInfos) ch.charIcon = "char/" + ch.charName + "/icon";
    cat.advertisementInfos = {Placement(ID::UIScreenGame_Back, {Type::AdMobInterstitial}),
                              Placement(ID::UIScreenGame_Next_Easy, {Type::AdMobInterstitial}),
                              Placement(ID::UIScreenGame_Pause_Quit, {Type::AdMobInterstitial}),
                              Placement(ID::UIScreenGame_X2, {Type::AdMobRewarded}),
                              Placement(ID::UIScreenGame_TimesUp, {Type::AdMobRewarded}),
                              Placement(ID::UIScreenGame_Hint, {Type::AdMobRewarded})};

    services.files = &files;
    services.prefs = &prefs;
    services.clock = &clock;
    services.sound = &player;
    services.storeRating = &rating;
    services.push = &push;
    if (options.localAds) {
      // This local hides the test service of the same name inside the branch. With no loading
      // delay and a fill rate of 1, a request gets its video at once; the 15 s and 5 s are what
      // the overlay tests count down.
      AdSettings ads;
      ads.local.loadDelaySeconds = 0;
      ads.local.fillRate = 1;
      ads.local.rewardedSeconds = 15;
      ads.local.interstitialSeconds = 5;
      ads.local.skippableAfterSeconds = 5;
      adStage = std::make_unique<LocalAdStage>(7);
      localAds = std::make_unique<LocalAdvertisingService>(*adStage, ads);
      services.advertising = localAds.get();
    } else {
      services.advertising = &ads;
    }

    ui::Node& root = stage.Root();
    auto layer = [&](const char* name) -> ui::Node& {
      ui::Node& n = root.CreateChild(name);
      n.Stretch();
      return n;
    };
    ui::Node& bg = layer("background");
    ui::Node& screenLayer = layer("screens");
    ui::Node& popupLayer = layer("popups");
    ui::Node& overlayLayer = layer("overlay");
    ctx = std::make_unique<GameContext>(
        GameContext{root, bg, screenLayer, popupLayer, overlayLayer, stage.Tweens(), stage.Waits(), services,
                    nullptr, nullptr, {}});
    // Stays null with the test service, since the ad stage exists only with localAds.
    ctx->adPresenter = adStage.get();

    std::vector<SoundController::AudioSource> sounds;
    // Name and clip are the same text, so tests can ask the recording player for a sound by its
    // name.
    for (const char* n : {"CLICK", "Cha_Enter", "Success", "Fail", "Stage_Clear", "Stage_Fail"}) sounds.push_back({n, n});
    for (const auto& ch : cat.charInfos) {
      sounds.push_back({ch.charName + "_Success", ch.charName + "_Success"});
      sounds.push_back({ch.charName + "_Fail", ch.charName + "_Fail"});
    }
    sound = std::make_unique<SoundController>(&player, sounds,
                                              std::vector<SoundController::AudioSource>{{"Clock_Warning", "Clock_Warning"},
                                                                                       {"Hint_Loop", "Hint_Loop"}});
    sound->soundToggle = true;

    controller = std::make_unique<WordSearchController>(cat, services);
    controller->AdHeight = 100;
    controller->tutorial = true;
    controller->Start();
    // The context's pointers are filled in before the game screen and the popups are built from
    // it.
    ctx->controller = controller.get();
    ctx->sound = sound.get();

    screens = std::make_unique<UIScreenController>(stage.Tweens(), 100.0f);
    screens->openRoot = &stage.Root();
    ctx->screenController = screens.get();
    ctx->navigator = screens.get();
    // Looks up the screen controller at each call, so the answer follows navigation. The clock of
    // a board that was left depends on it.
    controller->screenHooks.isGameScreenShown = [this] { return screens->CurrentScreenId() == "game"; };
    controller->screenHooks.isPaused = [this] { return screens->IsPause(); };
    for (const char* id : {"title", "mode", "modedetail", "modedaily", "pickchar"}) {
      ui::Node& n = screenLayer.CreateChild(id);
      n.Stretch();
      // Every stub has title as its standing back target, including modedetail.
      stubs.push_back(std::make_unique<StubScreen>(id, "title", n));
      screens->uiScreens.push_back(stubs.back().get());
    }
    ui::Node& gameNode = screenLayer.CreateChild("game");
    gameNode.Stretch();
    GameScreenSettings gs = settings;
    parts = BuildGameScreen(*ctx, gameNode, &gs);
    app = BuildAppPopups(*ctx);
    // Comes after all screens and popups are built; the frame of zero length then lets them settle
    // without moving any clock.
    screens->Start();
    Step(0);
  }

  UIScreenGame& Game() { return *parts->screen; }
  WordSearchController& C() { return *controller; }

  // One frame in the order the game runs it.
  void Step(float dt) {
    controller->Update(dt);
    AsyncTask::PollAll();
    for (UIScreen* s : screens->uiScreens) s->Update(dt);
    // Ahead of the stage, whose update also runs the overlay, so the overlay shows the
    // advertisement's state of this same frame.
    if (adStage) adStage->Update(dt);
    stage.Update(dt);
    controller->EndOfFrame();
  }
  void Run(float seconds, float frame = 1.0f / 30) {
    // The small tolerance keeps rounding in the sum from adding a frame: Run(1) makes 30 steps of
    // 1/30 s, not 31.
    for (float t = 0; t < seconds - 1e-4f; t += frame) Step(frame);
  }

  // Starts a board of the mode and shows the game screen; the greeting is closed so the
  // clock may run.
  void Play(int mode, bool closeGreeting = true, int difficulty = 0) {
    // Mode and difficulty are chosen first, since StartCategory takes only the category.
    controller->SetSelectedMode(mode);
    controller->SetSelectedDifficulty(difficulty);
    controller->StartCategory(std::string("animals"));
    // A test may call Play again with the game already on screen; then only the board changes.
    if (screens->CurrentScreenId() != "game") screens->Show(ScreenId::Game, {.animate = false});
    fixture::WaitForBoard(*controller);
    ASSERT_EQ(controller->ActiveBoardState(), BoardState::BoardActive);
    // Gives the screen a frame with the active board before the greeting is closed.
    Step(0);
    if (closeGreeting) Game().OnClickCloseTalk();
  }

  // Finds the word's placement and reports it to the controller as selected, without a pointer
  // drag. A word that has no placement fails the test.
  void FindWord(const std::u16string& word) {
    for (const auto& p : controller->ActiveBoard()->wordPlacements) {
      if (p->word != word) continue;
      // The last letter lies one step less than the length away: a word of 5 letters starting at
      // row 2, column 1 and running along the row ends at column 1 + 4 = 5.
      const int last = static_cast<int>(word.size()) - 1;
      controller->OnWordSelected(p->startingPosition, Position(p->startingPosition.row + last * p->verticalDirection,
                                                                p->startingPosition.col + last * p->horizontalDirection));
      return;
    }
    FAIL() << "no placement for the word";
  }
  void FindAll() {
    // A copy, so the loop does not depend on what finding a word, or completing the board with the
    // last one, does to the board's own list.
    const auto words = controller->ActiveBoard()->usedWords;
    for (const auto& w : words) FindWord(w);
  }

  // Returns a marker for a missing node or one without text, so that it cannot pass for an empty
  // text.
  static std::string TextOf(const ui::Node* n) {
    const ui::Text* t = n ? n->Get<ui::Text>() : nullptr;
    return t ? t->text : std::string("<none>");
  }
  // Taps the visible node whose path ends with suffix through the pointer router.
  bool Tap(const std::string& suffix) {
    // Brings the rectangles up to date, so the centre taken below is where the node now stands.
    stage.Layout();
    ui::Node* n = stage.FindVisible(suffix);
    if (!n) return false;
    const ui::Vec2 p = n->WorldRect().Center();
    // Down and up at the same point make a tap and not a drag. What lies on top there receives it,
    // which may be a popup and not the node that was named.
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
    return true;
  }
  bool LoopPlaying(const std::string& clip) const { return player.IsLoopPlaying(clip); }
  // Counts how often the clip was played as a single sound; loops are asked for through
  // LoopPlaying.
  size_t OneShots(const std::string& clip) const {
    return static_cast<size_t>(std::count_if(player.oneShots.begin(), player.oneShots.end(),
                                             [&](const auto& s) { return s.clip == clip; }));
  }

  // Copied by Build, so a test has to change it before that call.
  GameScreenSettings settings;
  std::filesystem::path dir;
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  RecordingSoundPlayer player;
  TestAdvertisingService ads;
  LocalStoreRating rating;
  TestPushNotifications push;
  std::unique_ptr<LocalAdStage> adStage;
  // Holds a reference to the ad stage above, so it is declared after it and destroyed before it.
  std::unique_ptr<LocalAdvertisingService> localAds;
  // Carries pointers to the members above, which Build fills in.
  Services services;
  ui::Stage stage;
  std::unique_ptr<GameContext> ctx;
  std::unique_ptr<SoundController> sound;
  std::unique_ptr<WordSearchController> controller;
  std::vector<std::unique_ptr<StubScreen>> stubs;
  std::unique_ptr<GameScreenParts> parts;
  std::unique_ptr<AppPopups> app;
  // Goes first: it finalises the screens it holds.
  std::unique_ptr<UIScreenController> screens;
};

}  // namespace game_test
