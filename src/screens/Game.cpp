/*
 * Ties the controller, the screens, the ad adapters and the node stage into one running game and
 * passes a front end's calls on to them. Step drives a frame: the controller first, then finished
 * background tasks, the screens, the comfort settings and the stage, with the controller's end of
 * frame last. Input goes to the stage, the board grid or the focus ring between steps, and each
 * input call restarts the idle count that lets decoration hold still. The ring and the board's
 * cell cursor share the keyboard, so input and Step both keep them from showing together.
 */
#include "screens/Game.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "ads/AudienceNetworkManager.h"
#include "ads/TapjoyManager.h"
#include "board/AsyncTask.h"
#include "core/BoardForm.h"
#include "core/ListExtensions.h"
#include "core/WordSearchController.h"
#include "platform/AdSettings.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "ui/Animator.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"
#include "look/GameContext.h"
#include "look/SoundController.h"
#include "playfield/CharacterGrid.h"
#include "screens/GameScreens.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

// Owns the parts behind Game. Members are initialised in the order they are declared, so the stage
// has to stay ahead of the layer references and of ctx, which are made from it.
struct Game::Impl {
  Impl(catalog::Catalog content, const Services& s, GameOptions o)
      : services(s),
        options(o),
        stage(),
        backgroundLayer(stage.Root().CreateChild("backgrounds")),
        screenLayer(stage.Root().CreateChild("screens")),
        popupLayer(stage.Root().CreateChild("popups")),
        overlayLayer(stage.Root().CreateChild("overlay")),
        ctx{stage.Root(), backgroundLayer, screenLayer, popupLayer, overlayLayer, stage.Tweens(), stage.Waits(),
            s, o.adPresenter, nullptr, {}} {
    for (ui::Node* layer : {&backgroundLayer, &screenLayer, &popupLayer, &overlayLayer}) layer->Stretch();
    // Seeded before the controller is built, so draws made while it is being built already follow
    // the seed. The same number then seeds the boards.
    if (options.seed) ListExtensions::Seed(*options.seed);
    if (options.adSettings) adSettings = *options.adSettings;

    controller = std::make_unique<WordSearchController>(std::move(content), services);
    if (options.seed) controller->SetBoardSeed(*options.seed);
    BuildAdapters();
    screens = std::make_unique<GameScreens>(ctx, *controller);
    // The screen controller works out the drag threshold from the dpi and returns it, so the
    // stage's input uses the same value.
    stage.Input().SetDragThreshold(screens->Controller().SetDragThreshold(options.dpi));
    screens->Grid().SetViewDensity(options.dpi);
    ui::TouchScale::Set(stage.Root(), ui::TouchScaleFor(options.dpi));
    controller->Start();
    // Between the two starts on purpose: the settings are read from a started controller, and the
    // screens start with theme, text size and volumes in place.
    ApplyComfort();
    screens->Start();
  }

  // The comfort settings as they stand (set on the settings screen, or by the system).
  void ApplyComfort() {
    const ComfortSettings& c = controller->comfort;
    // The player's own choice outranks the system: systemDark counts only while the theme is set
    // to follow it. Reduced motion below works the same way.
    const bool dark = c.theme == ComfortSettings::kThemeDark || (c.theme == ComfortSettings::kThemeSystem && systemDark);
    stage.SetTheme(ui::Theme{dark, "bg/"});
    stage.Tweens().SetReducedMotion(c.motion == ComfortSettings::kMotionReduced ||
                                    (c.motion == ComfortSettings::kMotionSystem && systemReducedMotion));
    // The clamp keeps the index inside the table for a stored size out of range: 7 reads entry 2
    // and -1 reads entry 0.
    ui::Text::SetSizeScale(ComfortSettings::kTextScales[static_cast<size_t>(std::clamp(c.textSize, 0, 2))]);
    // Volumes are kept as percentages and handed over as fractions, so 50 becomes 0.5.
    if (ctx.sound) ctx.sound->SetVolumes(c.effectsVolume / 100.0f, c.voicesVolume / 100.0f, c.musicVolume / 100.0f);
  }

  ~Impl() {
    // Screens and adapters reach the controller; they go first. The controller saves.
    screens.reset();
    tapjoy.reset();
    audienceNetwork.reset();
    ads.reset();
    controller.reset();
    // Still inside the destructor body, so tasks under way end while the stage, the services and
    // the other members exist; those are destroyed only after the body.
    AsyncTask::WaitAll();
  }

  void BuildAdapters() {
    // The hooks capture nothing and look the controller up at each call, so they hold no pointer
    // of their own to it.
    AdapterHooks hooks;
    hooks.onInterstitialClosed = [] { WordSearchController::Instance().AudienceNetworkInterstitialAd(); };
    hooks.onRewardedClosed = [] { WordSearchController::Instance().AudienceNetworkRewardedVideoAd(); };
    hooks.onAdGone = [] { WordSearchController::Instance().IsAdShowing = false; };
    hooks.addCoins = [](int n) { WordSearchController::Instance().AddCoins(n); };
    hooks.getCoins = [] { return WordSearchController::Instance().GetCoins(); };
    // The written return type matters: a deduced one would drop the reference and hand out a copy
    // of the list.
    hooks.placements = []() -> std::vector<catalog::AdvertisementInfo>& {
      return WordSearchController::Instance().AdvertisementInfos();
    };
    if (services.audienceNetwork) {
      audienceNetwork = std::make_unique<AudienceNetworkManager>(
          *services.audienceNetwork, hooks,
          AudienceNetworkManager::Settings{adSettings.audienceNetwork.interstitialPlacementId,
                                           adSettings.audienceNetwork.rewardedPlacementId});
      audienceNetwork->Start();
    }
    if (services.tapjoy) {
      TapjoyManager::Settings settings;
      settings.DebugPrint = adSettings.tapjoy.debugPrint;
      settings.bTestTapjoyCoin = adSettings.tapjoy.testCoin;
      tapjoy = std::make_unique<TapjoyManager>(*services.tapjoy, hooks, settings);
      tapjoy->Start();
    }
    // Built even without a video ad service; the second argument tells it whether there is one.
    ads = std::make_unique<AdsController>(services.videoAds, services.videoAds != nullptr,
                                          AdsController::InterstitialType::UnityAds, adSettings.videoNetwork.zoneId);
  }

  Services services;
  GameOptions options;
  AdSettings adSettings;
  ui::Stage stage;
  ui::Node& backgroundLayer;
  ui::Node& screenLayer;
  ui::Node& popupLayer;
  ui::Node& overlayLayer;
  GameContext ctx;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<AdsController> ads;
  std::unique_ptr<AudienceNetworkManager> audienceNetwork;
  std::unique_ptr<TapjoyManager> tapjoy;
  std::unique_ptr<GameScreens> screens;
  std::unique_ptr<ui::AccessibleTree> accessible;  // made when a front end first asks
  // Latched by BackKey and consumed by the next Step, so several presses between two frames count
  // as one.
  bool backKeyDown = false;
  // The board's cell cursor was hidden because the focus ring showed; it comes back when
  // the ring goes (a popup closing on the board).
  bool cursorParked = false;
  bool systemDark = false;
  bool systemReducedMotion = false;
  // Seconds since the player last touched a key or the pointer; the app in the background.
  double idleSeconds = 0;
  bool paused = false;
};

namespace {
// After this long without input, decoration holds still (see TweenOptions::ambient).
constexpr double kAmbientIdleSeconds = 8;
}  // namespace

Game::Game(catalog::Catalog content, const Services& services, GameOptions options)
    : impl_(std::make_unique<Impl>(std::move(content), services, options)) {
  // The callback keeps this, so the Game must stay at its address for as long as the screens live.
  impl_->screens->Controller().quitApplication = [this] { quitRequested_ = true; };
}

// The animators' hold is static and would outlast this game; releasing it lets a later Game start
// with its decoration moving.
Game::~Game() { ui::Animator::HoldAmbient(false); }

void Game::Step(double dt) {
  const float fdt = static_cast<float>(dt);
  Impl& m = *impl_;
  m.controller->Update(fdt);
  AsyncTask::PollAll();
  m.screens->Update(fdt, m.backKeyDown);
  // Cleared only after the screens have seen it, so one press reaches exactly one update.
  m.backKeyDown = false;
  m.idleSeconds += dt;
  // With 7.75 s idle and a step of 0.25 s the count reaches 8 and decoration holds in this same
  // frame. A paused app holds it at once.
  const bool still = m.paused || m.idleSeconds >= kAmbientIdleSeconds;
  m.ApplyComfort();
  m.stage.Tweens().HoldAmbient(still);
  ui::Animator::HoldAmbient(still);
  m.stage.Update(fdt);
  KeepCursorApartFromRing();
  m.controller->EndOfFrame();
}

// Parks the cell cursor while the focus ring shows and brings it back afterwards. MoveCursor(0, 0)
// shows it without changing cell; if that fails or the board is covered, the flag stays set and a
// later call tries again.
void Game::KeepCursorApartFromRing() {
  Impl& m = *impl_;
  CharacterGrid& grid = m.screens->Grid();
  if (m.stage.Focus().Shown()) {
    if (grid.CursorShown()) {
      grid.HideCursor();
      m.cursorParked = true;
    }
  } else if (m.cursorParked && BoardReachable() && grid.MoveCursor(0, 0)) {
    m.cursorParked = false;
  }
}

bool Game::BoardReachable() const {
  // Where the pointer could reach it: no popup over it.
  const CharacterGrid& grid = impl_->screens->Grid();
  const ui::Rect area = grid.GridNode().WorldRect();
  if (!grid.GridNode().ActiveInHierarchy() || area.w <= 0 || area.h <= 0) return false;
  // The hit is usually something inside the grid, so the search climbs its parents until it meets
  // the grid node. Only the centre is probed; a popup there leads up another branch and gives
  // false.
  for (const ui::Node* hit = impl_->stage.Input().HitTest(area.Center()); hit; hit = hit->Parent())
    if (hit == &grid.GridNode()) return true;
  return false;
}

void Game::Render(ui::Canvas& canvas) { impl_->stage.Render(canvas); }

ui::Vec2 Game::ReferenceSize() const { return impl_->stage.ReferenceSize(); }
void Game::SetReferenceSize(ui::Vec2 size) { impl_->stage.SetReferenceSize(size); }

void Game::SetTextMeasurer(ui::TextMeasurer* measurer) { impl_->stage.SetTextMeasurer(measurer); }

void Game::PointerDown(ui::Vec2 p) {
  impl_->idleSeconds = 0;
  // The pointer takes over from the keyboard: its focus ring and cell cursor go.
  impl_->stage.Focus().PointerUsed();
  impl_->screens->Grid().HideCursor();
  // Forgotten as well as hidden, or the cursor would return once the ring is gone, although the
  // player has moved to the pointer.
  impl_->cursorParked = false;
  impl_->stage.Input().PointerDown(p);
}
void Game::PointerMove(ui::Vec2 p) {
  impl_->idleSeconds = 0;
  impl_->stage.Input().PointerMove(p);
}
void Game::PointerUp(ui::Vec2 p) {
  impl_->idleSeconds = 0;
  impl_->stage.Input().PointerUp(p);
}
void Game::PointerCancel() {
  impl_->idleSeconds = 0;
  impl_->screens->Grid().CancelSelection();
  impl_->stage.Input().Cancel();
}

bool Game::OverBoard(ui::Vec2 p) const {
  return BoardReachable() && impl_->screens->Grid().GridNode().ContainsWorldPoint(p);
}

void Game::Wheel(ui::Vec2 p, ui::Vec2 steps) {
  impl_->idleSeconds = 0;
  // A pan the grid turns down falls through to the stage, so the wheel can still scroll there.
  if (OverBoard(p) && impl_->screens->Grid().PanBy(steps * GridZoom::kPanStep)) return;
  impl_->stage.Input().Wheel(p, steps);
}

void Game::ZoomWheel(ui::Vec2 p, float steps) {
  impl_->idleSeconds = 0;
  if (!BoardReachable() || !std::isfinite(steps)) return;
  CharacterGrid& grid = impl_->screens->Grid();
  // The exponent makes steps multiply: two in and two out cancel to a factor of 1, and half steps
  // work too. A pointer off the board zooms about the board's centre.
  grid.ZoomAt(OverBoard(p) ? p : grid.GridNode().WorldRect().Center(), std::pow(GridZoom::kStepFactor, steps));
}

void Game::Pinch(ui::Vec2 from, ui::Vec2 to, float scale) {
  impl_->idleSeconds = 0;
  if (!BoardReachable()) return;
  CharacterGrid& grid = impl_->screens->Grid();
  // Zooming about the old midpoint and then panning keeps the board under the fingers: from (100,
  // 100) to (110, 95) pans by (10, -5).
  if (grid.ZoomAt(from, scale)) grid.PanBy(to - from);
}

bool Game::ZoomOffered() const { return BoardReachable() && impl_->screens->Grid().ZoomOffered(); }

void Game::SetViewDensity(float referencePixelsPerInch) {
  impl_->screens->Grid().SetViewDensity(referencePixelsPerInch);
  ui::TouchScale::Set(impl_->stage.Root(), ui::TouchScaleFor(referencePixelsPerInch));
}
void Game::BackKey() {
  impl_->idleSeconds = 0;
  impl_->backKeyDown = true;
}
void Game::TypeText(const std::string& utf8) {
  impl_->idleSeconds = 0;
  impl_->screens->TypeText(utf8);
}

void Game::ImportWordList(const std::string& text, const std::string& name, const std::string& language) {
  // Without a language the player may be asked first; the answer calls this method again with the
  // code. Text and name are captured by value because the answer can come after this call has
  // returned. When nothing is asked, the import goes on with the empty language.
  if (language.empty() &&
      impl_->screens->AskImportLanguage(name, [this, text, name](const std::string& code) { ImportWordList(text, name, code); }))
    return;
  const ImportReport report = impl_->controller->ImportWordList(text, name, language);
  impl_->screens->ShowImportReport(report.accepted ? tr::Text("import.added") : tr::Text("import.notAdded"), report.Text(4));
}

void Game::RefuseWordListFile(const std::string& fileName, const std::string& problem, const std::string& shown) {
  Log::Warning("[Game] Word list {} refused: {}", fileName, problem);
  // The log gets the problem, the player the shown text; an empty shown text falls back to the
  // problem.
  impl_->screens->ShowImportReport(tr::Text("import.notAdded"), fileName + ": " + (shown.empty() ? problem : shown));
}

void Game::SetSystemPreferences(bool dark, bool reducedMotion) {
  // Only stored here; the next Step applies them through ApplyComfort.
  impl_->systemDark = dark;
  impl_->systemReducedMotion = reducedMotion;
}

ui::AccessibleFrame Game::DescribeAccessible() {
  if (!impl_->accessible) impl_->accessible = std::make_unique<ui::AccessibleTree>(impl_->stage.Root(), impl_->stage.Focus());
  return impl_->accessible->Describe(ReferenceSize());
}

void Game::Key(ui::Key key) {
  Impl& m = *impl_;
  m.idleSeconds = 0;
  m.stage.Tweens().KillScrolls();  // a list's own scroll yields to the player's keys
  // While a popup takes typing, Enter is its OK and Back closes it; the letters arrive as text.
  if (m.screens->TakesTyping()) {
    if (key == ui::Key::Enter) TypeText("\n");
    if (key == ui::Key::Back) BackKey();
    return;
  }
  ui::FocusRing& focus = m.stage.Focus();
  CharacterGrid& grid = m.screens->Grid();
  // The board takes the arrows only where the pointer could reach it.
  const bool boardReachable = BoardReachable();
  // The board's cursor has first claim on an arrow. When the board is covered or MoveCursor
  // refuses, the arrow steps the focus instead, backwards for Up and Left.
  auto arrow = [&](int dRow, int dCol, bool backwards) {
    if (boardReachable && grid.MoveCursor(dRow, dCol)) {
      focus.Clear();
      focus.KeyboardUsed();
      m.cursorParked = false;
      return;
    }
    focus.Step(backwards);
  };
  switch (key) {
    case ui::Key::ZoomIn:
    case ui::Key::ZoomOut:
      // Zoom keys return before the focus code below, so zooming never brings up the ring.
      if (boardReachable) grid.ZoomStep(key == ui::Key::ZoomIn ? 1 : -1);
      return;
    case ui::Key::ZoomReset:
      if (boardReachable) grid.ResetZoom();
      return;
    default: break;
  }
  // Tab and the arrows show the ring themselves (a focus a popup placed unseen shows first).
  if (key != ui::Key::Tab && key != ui::Key::ShiftTab && key != ui::Key::Up && key != ui::Key::Down &&
      key != ui::Key::Left && key != ui::Key::Right)
    focus.KeyboardUsed();
  switch (key) {
    case ui::Key::Up: arrow(-1, 0, true); break;
    case ui::Key::Down: arrow(1, 0, false); break;
    case ui::Key::Left: arrow(0, -1, true); break;
    case ui::Key::Right: arrow(0, 1, false); break;
    case ui::Key::Tab:
    case ui::Key::ShiftTab: focus.Step(key == ui::Key::ShiftTab); break;
    case ui::Key::Enter:
    case ui::Key::Space:
      // A focused control takes Enter or Space first; the cell under the cursor is marked only
      // when nothing was activated.
      if (focus.Activate()) break;
      if (boardReachable) grid.MarkCursor();
      break;
    case ui::Key::Back:
      // Back undoes one thing at a time: a selection under way is dropped first, and only a press
      // without one reaches the screens.
      if (grid.CancelSelection()) break;
      BackKey();
      break;
    default: break;
  }
  // Repeated here so that ring and cursor do not both stand until the next frame.
  KeepCursorApartFromRing();
}

void Game::OnApplicationPause(bool paused) {
  impl_->paused = paused;
  // Reset on resume too, so decoration gets the full idle time again before it holds.
  impl_->idleSeconds = 0;
  impl_->screens->OnApplicationPause(paused);
  impl_->controller->OnApplicationPause(paused);
}

// The save happens once, at shutdown, when the controller goes with the game.
void Game::RequestQuit() { quitRequested_ = true; }
bool Game::RestartRequested() const { return impl_->controller->LanguageRestartWanted(); }

WordSearchController& Game::Controller() { return *impl_->controller; }
ui::Node& Game::Root() { return impl_->stage.Root(); }

nlohmann::json Game::DumpState() const {
  const WordSearchController& c = *impl_->controller;
  nlohmann::json found = nlohmann::json::array();
  // The JSON library expects UTF-8 strings, so the words are converted first.
  for (const auto& w : c.FoundWords()) found.push_back(utf::ToUtf8(w));
  nlohmann::json state = {{"screen", impl_->screens->Controller().CurrentScreenId()},
                           {"boardState", static_cast<int>(c.ActiveBoardState())},
                           {"foundWords", found},
                           {"coins", c.GetCoins()},
                           {"hints", c.GetHints()},
                           {"timeLeft", c.TimeLeft()}};
  // What lies open over the screen, topmost first (only when something does).
  if (const auto open = impl_->screens->Controller().OpenOnTop(); !open.empty()) state["popups"] = open;
  return state;
}

std::string Game::DumpBoard() const {
  const Board* b = impl_->controller->ActiveBoard();
  // Without a board the result is the word null with its quotes, a JSON string and not a JSON
  // null.
  return b ? BoardFormText(*b) : std::string("\"null\"");
}

nlohmann::json Game::DumpTree() const { return impl_->stage.DumpTree(); }

ui::Node* Game::FindVisible(std::string_view pathSuffix) const { return impl_->stage.FindVisible(pathSuffix); }

ui::Node* Game::HitTest(ui::Vec2 p) const { return impl_->stage.Input().HitTest(p); }

std::optional<ui::Vec2> Game::GridCellCenter(int row, int col) const { return impl_->screens->GridCellCenter(row, col); }
