/*
 * Assembles the screens, popups, sound, haptics and reward clocks around one shared context and
 * connects them to the game controller through hooks. The constructor fills the context step by
 * step, because later parts look up earlier ones there. Afterwards Start applies the saved
 * switches and starts the rewards and the first screen, and Update drives the screen controller
 * and then its registered screens. The destructor undoes the wiring before it drops the parts in a
 * fixed order.
 */
#include "screens/GameScreens.h"

#include "core/WordSearchController.h"
#include "platform/IClock.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "playfield/ParticlePresets.h"
#include "rewards/DailyRewards.h"
#include "rewards/TimedRewards.h"
#include "look/GameContext.h"
#include "screens/parts/HapticsController.h"
#include "screens/MenuScreens.h"
#include "popups/NoticePopup.h"
#include "popups/TextEntryPopup.h"
#include "screens/parts/SavedSwitches.h"
#include "screens/ScreenTable.h"
#include "look/SoundController.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"
#include "playfield/PlayfieldSettings.h"
#include "screens/GameScreenBuild.h"
#include "screens/GameScreenSettings.h"
#include "screens/UIScreenGame.h"
#include "screens/UIScreenPickChar.h"
#include "screens/UIScreenSetting.h"
#include "popups/AdOverlay.h"
#include "popups/AppPopups.h"
#include "popups/TutorialPopup.h"
#include "playfield/CharacterGrid.h"
#include "playfield/WordList.h"

// Holds the context and the game controller by reference, so both must outlive this object. The
// rest is owned here, and the context is lent plain pointers to some of it.
struct GameScreens::Parts {
  Parts(GameContext& c, WordSearchController& wc) : ctx(c), controller(wc) {}
  GameContext& ctx;
  WordSearchController& controller;
  std::unique_ptr<UIScreenController> screenController;
  std::unique_ptr<SoundController> sound;
  std::unique_ptr<HapticsController> haptics;
  std::unique_ptr<DailyRewards> dailyRewards;
  std::unique_ptr<TimedRewards> timedRewards;
  std::unique_ptr<MenuScreens> menus;
  std::unique_ptr<ScreenSet> play;  // the play rows of the screen table
  std::unique_ptr<TutorialPopup> tutorial;
  std::unique_ptr<AppPopups> appPopups;
  std::vector<ui::Node*> backgrounds;
  ParticlePresets particles;
};

GameScreens::GameScreens(GameContext& ctx, WordSearchController& controller)
    : parts_(std::make_unique<Parts>(ctx, controller)) {
  Parts& p = *parts_;
  p.screenController = std::make_unique<UIScreenController>(ctx.tweener);
  // Must be set before any screen is built: BuildGameScreen registers its screen only when this
  // pointer is not null.
  ctx.screenController = p.screenController.get();
  p.screenController->openRoot = &ctx.root;
  ctx.navigator = p.screenController.get();
  ctx.controller = &controller;
  p.particles = LoadParticlePresets(controller.Content().contentDir + "/" + ParticlePresets::FileName).presets;
  // The presets are a member of Parts, so the address lent here stays good until the destructor
  // clears it.
  ctx.particles = &p.particles;

  // Scenery: one node per background, only the applied one shown.
  for (const auto& bg : controller.BgInfos()) {
    ui::Node& node = ctx.backgroundLayer.CreateChild(bg.bgName);
    node.Stretch();
    // A background without an image name still gets its node, which keeps the node positions equal
    // to the indexes in BgInfos. The picture is no raycast target, so it does not take presses.
    if (!bg.bgGameObject.empty()) node.Add<ui::Image>(bg.bgGameObject).raycastTarget = false;
    node.SetActive(false);
    p.backgrounds.push_back(&node);
  }
  // Activates the node at index and deactivates the others: with three backgrounds, index 1 leaves
  // the second showing. An index outside the list hides them all.
  controller.screenHooks.applyBackground = [this](int index) {
    for (size_t i = 0; i < parts_->backgrounds.size(); ++i)
      parts_->backgrounds[i]->SetActive(static_cast<int>(i) == index);
  };
  controller.ApplySelectedBg(0);
  controller.screenHooks.isGameScreenShown = [this] {
    return parts_->screenController->CurrentScreen() == UIScreenController::GameScreenId;
  };
  // The advertisement's own cards (a rewarded video's "Reward earned") cover the board
  // after the network has reported the end: the clock waits for them too.
  controller.screenHooks.isPaused = [this] {
    // The hook is installed long before appPopups is built at the end of the constructor, so until
    // then the pause state comes from the screen controller alone.
    const AppPopups* app = parts_->appPopups.get();
    return parts_->screenController->IsPause() || (app && app->adOverlay && app->adOverlay->IsUp());
  };

  p.sound = std::make_unique<SoundController>(
      ctx.services.sound, SoundController::LoadManifest(controller.Content().contentDir + "/sounds/manifest.json"));
  ctx.sound = p.sound.get();
  p.haptics = std::make_unique<HapticsController>(ctx.services.haptics);

  // Both reward clocks need the time and the saved preferences. Without either service they stay
  // null, the menus are handed null pointers, and Start and OnApplicationPause skip them.
  if (ctx.services.clock && ctx.services.prefs) {
    p.dailyRewards = std::make_unique<DailyRewards>(*ctx.services.clock, *ctx.services.prefs,
                                                           controller.Content().dailyRewards);
    p.timedRewards = std::make_unique<TimedRewards>(*ctx.services.clock, *ctx.services.prefs,
                                                           controller.Content().timedRewards);
  }

  MenuDeps deps;
  deps.dailyRewards = p.dailyRewards.get();
  deps.timedRewards = p.timedRewards.get();
  p.menus = BuildMenuScreens(ctx, deps);

  const std::string contentDir = controller.Content().contentDir;
  const GameScreenSettings gameLook = LoadGameScreenSettings(contentDir + "/" + GameScreenSettings::FileName).settings;
  const PlayfieldSettings playfield = LoadPlayfieldSettings(contentDir + "/" + PlayfieldSettings::FileName).settings;
  ScreenBuild build{ctx};
  build.gameLook = &gameLook;
  build.playfield = &playfield;
  // Takes the settings from the menus, which therefore have to be built before the play screens.
  build.menuSettings = &p.menus->Settings();  // the result's share ends as the title's does
  p.play = std::make_unique<ScreenSet>(ScreenGroup::Play, build, true);

  ui::Node& tutorialNode = ctx.popupLayer.CreateChild("tutorial");
  tutorialNode.Stretch();
  // Needs the game screen's root node, so it comes after the play screens and is dropped before
  // them in the destructor.
  p.tutorial = std::make_unique<TutorialPopup>(ctx, tutorialNode, &p.play->Get<ScreenId::Game>().RootNode());
  p.screenController->tutorialPopup = p.tutorial.get();

  // The app-wide popups and the advertisement overlay stay above everything else.
  p.appPopups = BuildAppPopups(ctx);
}

GameScreens::~GameScreens() {
  Parts& p = *parts_;
  // The hooks capture this object, so they are removed before anything they read is destroyed.
  p.controller.screenHooks = {};
  p.controller.SetBoardViews(nullptr, nullptr);
  // Screens are finalised while everything they reach still lives, then dropped; the
  // screen controller goes last.
  for (UIScreen* screen : p.screenController->uiScreens) screen->Finalize();
  // Emptied after the finalising pass, so the controller keeps no pointers to screens that are
  // about to be deleted. A screen that later tries to erase itself simply finds nothing.
  p.screenController->uiScreens.clear();
  p.screenController->currentUIScreen = p.screenController->lastUIScreen = nullptr;
  p.appPopups.reset();
  p.tutorial.reset();
  // The screen controller still exists here, because tearing down a game screen looks it up, as
  // the destructor of GameScreenParts does.
  p.play.reset();
  p.menus.reset();
  p.timedRewards.reset();
  p.dailyRewards.reset();
  p.ctx.screenController = nullptr;
  p.ctx.navigator = nullptr;
  p.ctx.particles = nullptr;
  p.screenController.reset();
}

UIScreenController& GameScreens::Controller() { return *parts_->screenController; }

void GameScreens::Start() {
  Parts& p = *parts_;
  // The saved switches are applied first, so sound and haptics already follow them when the first
  // screen starts.
  ApplySavedSwitches(p.controller, p.sound.get(), p.haptics.get());
  if (p.dailyRewards) p.dailyRewards->Start();
  if (p.timedRewards) p.timedRewards->Start();
  p.screenController->Start();
}

void GameScreens::Update(float dt, bool backKeyDown) {
  Parts& p = *parts_;
  p.screenController->Update(backKeyDown);
  // Updates every registered screen, not just the current one, after the controller has dealt with
  // the back key. The loop relies on the list staying unchanged while it runs.
  for (UIScreen* s : p.screenController->uiScreens) s->Update(dt);
}

// Passes both edges on, true when the game is left and false when it returns; reward clocks that
// were not built are skipped.
void GameScreens::OnApplicationPause(bool paused) {
  Parts& p = *parts_;
  if (p.sound) p.sound->SoundPause(paused);
  if (p.dailyRewards) p.dailyRewards->OnApplicationPause(paused);
  if (p.timedRewards) p.timedRewards->OnApplicationPause(paused);
}

// Relies on the play screens, which exist from the constructor until the destructor drops them;
// there is no null check.
CharacterGrid& GameScreens::Grid() { return parts_->play->Get<ScreenId::Game>().Grid(); }

bool GameScreens::TakesTyping() const {
  if (!parts_->menus) return false;
  for (TextEntryPopup* entry : parts_->menus->TextEntries())
    if (entry->IsDisplayed()) return true;
  return false;
}

// Sends the text to each entry popup on display; with none up it is dropped, the case in which
// TakesTyping returns false.
void GameScreens::TypeText(const std::string& utf8) {
  if (!parts_->menus) return;
  for (TextEntryPopup* entry : parts_->menus->TextEntries())
    if (entry->IsDisplayed()) entry->Type(utf8);
}

// False means the question could not be put and chosen will not be called. True says only that the
// request was passed to the menus; the answer arrives through chosen.
bool GameScreens::AskImportLanguage(const std::string& name, std::function<void(const std::string& code)> chosen) {
  if (!parts_->menus) return false;
  parts_->menus->AskImportLanguage(name, std::move(chosen));
  return true;
}

void GameScreens::ShowImportReport(const std::string& title, const std::string& report) {
  if (parts_->menus) parts_->menus->Notice().Show(title, report, "category/own");
}

std::optional<ui::Vec2> GameScreens::GridCellCenter(int row, int col) const {
  const CharacterGrid& grid = parts_->play->Get<ScreenId::Game>().Grid();
  // No cell at this row and column, as when the position lies outside the grid, gives nullopt
  // instead of a point.
  const CharacterGridItem* cell = grid.CellAt(row, col);
  if (!cell) return std::nullopt;
  return grid.ScreenPositionOf(*cell);
}
