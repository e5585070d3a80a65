/*
 * Moves full screens in and out by sliding their nodes, and keeps track of which one is current. A
 * switch goes through Show, which brings the new screen in, sends the old one out and only then
 * moves the current and last pointers. While an animated show runs, isAnimating makes Show refuse
 * further switches; the end of the slide clears it. The back key first closes what lies open, then
 * falls to the current screen's Back or the quit question. A new board that would replace
 * unfinished work is parked in pendingStart_ until the player answers the choice popup.
 */
#include "screens/UIScreenController.h"

#include <cassert>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Dismissable.h"
#include "ui/Node.h"
#include "ui/Tweener.h"
#include "popups/Popup.h"
#include "screens/UIScreen.h"

UIScreenController* UIScreenController::instance_ = nullptr;

UIScreenController::UIScreenController(ui::Tweener& tweener, float animationSpeedMs)
    : animationSpeed(animationSpeedMs), tweener_(tweener) {
  // The first controller keeps the global slot. A later one can still be used directly, but
  // Instance() never returns it, and its destructor leaves the slot alone.
  if (instance_) {
    Log::Warning("[UIScreenController] A second screen controller stays unregistered.");
    return;
  }
  instance_ = this;
}

UIScreenController::~UIScreenController() {
  // uiScreens holds plain pointers, so the screens listed here must still be alive when the
  // controller goes.
  for (UIScreen* s : uiScreens) s->Finalize();
  if (instance_ == this) instance_ = nullptr;
}

UIScreenController& UIScreenController::Instance() {
  assert(instance_);
  return *instance_;
}

bool UIScreenController::Exists() { return instance_ != nullptr; }

int UIScreenController::SetDragThreshold(float dpi) {
  // Centimetres to inches to pixels, rounded down: 0.5 cm at 160 dpi is 0.5 * 160 / 2.54 = 31.5,
  // stored as 31.
  pixelDragThreshold = static_cast<int>(dragThresholdCM * dpi / kCmPerInch);
  Log::Info("UIScreenController pixelDragThreshold {}", pixelDragThreshold);
  return pixelDragThreshold;
}

void UIScreenController::Start() {
  for (UIScreen* s : uiScreens) {
    s->Initialize();
    s->RootNode().SetActive(true);
    // Parks the screen one view width to the left. IsDisplayed starts out false, so OnHiding does
    // not run for screens that were never shown.
    HideUIScreen(s, false, false, nullptr);
  }
  Show(MainScreenId, {.animate = false});
}

void UIScreenController::Update(bool backKeyDown) {
  if (backKeyDown) ToggleQuit();
}

std::optional<ScreenId> UIScreenController::CurrentScreen() const {
  return currentUIScreen ? std::optional<ScreenId>(currentUIScreen->screenId) : std::nullopt;
}
std::string UIScreenController::CurrentScreenId() const { return currentUIScreen ? currentUIScreen->id : ""; }
std::string UIScreenController::LastScreenId() const { return lastUIScreen ? lastUIScreen->id : ""; }

UIScreen* UIScreenController::GetScreenInfo(ScreenId id) const {
  for (UIScreen* s : uiScreens)
    if (s->screenId == id) return s;
  Log::Error(std::string("[UIScreenController] No UIScreen exists with the id ") + Name(id));
  return nullptr;
}

void UIScreenController::Show(ScreenId id, ShowOptions options) {
  if (isAnimating) return;
  UIScreen* screen = GetScreenInfo(id);
  if (!screen) return;
  // The screen already shown is refreshed in place: sliding it in and then out as the
  // "previous" one would leave no screen at all.
  if (screen == currentUIScreen && !options.overlay) {
    screen->OnShowing(options.data);
    if (options.onTweenFinished) options.onTweenFinished();
    return;
  }
  // The incoming screen's OnShowing runs before the outgoing one's OnHiding, so what OnHiding
  // resets in shared state (the game screen's background, for one) has the last word. On the first
  // Show there is no current screen, and HideUIScreen ignores the null.
  ShowUIScreen(*screen, options.animate, options.back, std::move(options.onTweenFinished), options.data);
  if (!options.overlay) HideUIScreen(currentUIScreen, options.animate, options.back, nullptr);
  // Raised before the pointers move: a listener that asks for CurrentScreen still gets the screen
  // being left. The from id is empty on the first switch.
  OnSwitchingScreens.Invoke(currentUIScreen ? currentUIScreen->id : std::string(), screen->id, options.overlay);
  lastUIScreen = currentUIScreen;
  currentUIScreen = screen;
}

void UIScreenController::ShowBack(ScreenId id, ShowOptions options) {
  UIScreen* before = currentUIScreen;
  // Read before options is moved into Show.
  const bool backGame = options.backGame;
  Show(id, std::move(options));
  // Show reports no result, so success is read from the current screen having changed to id. A
  // refused switch or a refresh in place leaves the earlier way back untouched.
  if (currentUIScreen == before || !currentUIScreen || currentUIScreen->screenId != id) return;
  currentUIScreen->instancebackid = before ? std::optional<ScreenId>(before->screenId) : std::nullopt;
  currentUIScreen->backgame = backGame;
}

// Refreshes the current screen even in the middle of a slide, when Show would refuse.
void UIScreenController::ShowDisplay(ScreenId id) {
  if (currentUIScreen && currentUIScreen->screenId == id) {
    currentUIScreen->OnShowing("");
    return;
  }
  Show(id);
}

void UIScreenController::HideOverlay(ScreenId id, std::function<void()> onTweenFinished) {
  if (UIScreen* screen = GetScreenInfo(id)) HideUIScreen(screen, true, false, std::move(onTweenFinished));
}

void UIScreenController::UpdateUIScreen() {
  if (currentUIScreen) currentUIScreen->UpdateUIScreen();
}

namespace {
// A screen sliding out takes no more taps: a list or popup they opened would stay over
// the next screen, and a Back would act on a screen already left.
void SetTakesInput(UIScreen& screen, bool takes) {
  ui::Node& node = screen.RootNode();
  auto* group = node.Get<ui::CanvasGroup>();
  // No group means input was never blocked, so one is added only at the first hide; later shows
  // switch the same group back on.
  if (!group) {
    if (takes) return;
    group = &node.Add<ui::CanvasGroup>();
  }
  group->interactable = takes;
}


// A whole view: a screen laid out as a column (landscape) leaves the view entirely.
float SlideDistance(const UIScreen& screen) {
  const ui::Node& node = screen.RootNode();
  return (node.Parent() ? node.Parent() : &node)->WorldRect().w;
}
}  // namespace

void UIScreenController::ShowUIScreen(UIScreen& screen, bool animate, bool back, std::function<void()> onTweenFinished,
                                      const std::string& data) {
  // Set before OnShowing because a screen's hook may test it, as the game screen's UpdateUI does
  // for its greeting and tour.
  screen.IsDisplayed = true;
  SetTakesInput(screen, true);
  screen.OnShowing(data);
  const float w = SlideDistance(screen);
  // Forward, the new screen comes from the right (720 to 0 in a view 720 wide) while HideUIScreen
  // sends the old one from 0 to -720. Back mirrors both, so the pair always travels the same way.
  const float d = back ? -1.0f : 1.0f;
  TransitionUIScreen(screen, d * w, 0, d * worldWidth, 0, animate, [this, done = std::move(onTweenFinished)] {
    isAnimating = false;
    showingNode_ = nullptr;
    if (done) done();
  });
  // Marked after the transition call: TransitionUIScreen clears both marks when it meets the
  // showing node, so setting them earlier would undo them at once.
  isAnimating = animate;
  showingNode_ = animate ? &screen.RootNode() : nullptr;
}

void UIScreenController::HideUIScreen(UIScreen* screen, bool animate, bool back, std::function<void()> onTweenFinished) {
  if (!screen) return;
  const bool wasDisplayed = screen->IsDisplayed;
  screen->IsDisplayed = false;
  SetTakesInput(*screen, false);
  // Runs only for a screen that was displayed, so hiding one twice closes its popups and lists
  // once.
  if (wasDisplayed) screen->OnHiding();
  const float w = SlideDistance(*screen);
  const float d = back ? 1.0f : -1.0f;
  TransitionUIScreen(*screen, 0, d * w, 0, d * worldWidth, animate, std::move(onTweenFinished));
}

void UIScreenController::TransitionUIScreen(UIScreen& screen, float fromX, float toX, float worldFromX,
                                            float worldToX, bool animate, std::function<void()> completion) {
  ui::Node& node = screen.RootNode();
  // Replacing a running show slide drops its completion; without this the controller
  // would refuse every later Show.
  if (&node == showingNode_) {
    // Reached, for example, when HideOverlay sends out an overlay that is still sliding in.
    isAnimating = false;
    showingNode_ = nullptr;
  }
  node.SetAnchoredX(fromX);
  if (animate) {
    ui::TweenOptions o;
    o.ease = ui::Ease::OutCubic;
    o.onComplete = std::move(completion);
    tweener_.MoveX(node, toX, animationSpeed, std::move(o));
  } else {
    // A slide still running would go on moving the node after it is placed here.
    tweener_.Kill(node, ui::TweenProperty::PositionX);
    node.SetAnchoredX(toX);
  }
  // Scenery covers worldWidth rather than the view's width, but with the same duration and easing,
  // so it starts and stops with the screen. Only the screen's own tween carries the completion.
  for (ui::Node* world : screen.worldObjects) {
    world->SetAnchoredX(worldFromX);
    if (animate) {
      ui::TweenOptions o;
      o.ease = ui::Ease::OutCubic;
      tweener_.MoveX(*world, worldToX, animationSpeed, std::move(o));
    } else {
      tweener_.Kill(*world, ui::TweenProperty::PositionX);
      world->SetAnchoredX(worldToX);
    }
  }
}

// Acts only on a change of state, so asking twice does not replay the popup's animation.
void UIScreenController::SetPopup(Popup* popup, bool show) {
  if (!popup) return;
  if (show && !popup->IsDisplayed()) popup->Show(true);
  else if (!show && popup->IsDisplayed()) popup->Hide(true);
}

void UIScreenController::ShowQuit(bool show) { SetPopup(quitPopup, show); }
void UIScreenController::ShowPause(bool show) { SetPopup(pausePopup, show); }
void UIScreenController::ShowAds(bool show) { SetPopup(adsPopup, show); }
void UIScreenController::ShowReview(bool show) { SetPopup(reviewPopup, show); }
void UIScreenController::TogglePause() { if (pausePopup) ShowPause(!pausePopup->IsDisplayed()); }
void UIScreenController::ToggleAds() { if (adsPopup) ShowAds(!adsPopup->IsDisplayed()); }
void UIScreenController::ToggleReview() { if (reviewPopup) ShowReview(!reviewPopup->IsDisplayed()); }

// Without openRoot only the pause and quit popups are tried, pause first.
bool UIScreenController::DismissTop() {
  if (!openRoot) {
    for (Popup* p : {pausePopup, quitPopup})
      if (p && p->IsDisplayed()) {
        p->Hide(true);
        return true;
      }
    return false;
  }
  const std::vector<ui::Dismissable*> open = ui::OpenDismissables(*openRoot);
  if (open.empty()) return false;
  // An open item without a dismiss callback still counts as handled, so the back key does not
  // reach the screen beneath it.
  if (open.front()->dismiss) open.front()->dismiss();
  return true;
}

std::vector<std::string> UIScreenController::OpenOnTop() const {
  std::vector<std::string> names;
  if (openRoot)
    for (const ui::Dismissable* d : ui::OpenDismissables(*openRoot)) names.push_back(d->Name());
  return names;
}

void UIScreenController::ToggleQuit() {
  if (DismissTop()) return;
  const std::optional<ScreenId> current = CurrentScreen();
  // With no current screen, as on the title, the key falls through to the quit question.
  if (current && *current != MainScreenId) {
    currentUIScreen->OnBackButtonClicked();
    return;
  }
  ShowQuit(true);
}

// The game screen asks this each frame to hold its clock display and sound loops; the
// advertisement and review popups do not count.
bool UIScreenController::IsPause() const {
  return (quitPopup && quitPopup->IsDisplayed()) || (pausePopup && pausePopup->IsDisplayed());
}

void UIScreenController::OnClickQuitYes() {
  if (WordSearchController::Exists()) WordSearchController::Instance().Save();
  // On the game screen, Yes means leaving the board through its Back; on other screens it closes
  // the application.
  if (CurrentScreen() == GameScreenId) {
    ShowQuit(false);
    currentUIScreen->OnBackButtonClicked();
    return;
  }
  if (quitApplication) quitApplication();
}

void UIScreenController::OnClickPauseQuit() {
  // As with Back: a switch asked for during a slide is dropped, so the board must not end.
  if (!WordSearchController::Exists() || isAnimating) return;
  // When the advertisement is shown, leaving waits for pauseQuitCompleted, whose handler is added
  // in UseAppWidePopups; otherwise the board is left right away.
  const bool shown = WordSearchController::Instance().ShowRewardedAd(
      catalog::AdvertisementInfo::AdvertisementID::UIScreenGame_Pause_Quit, [this] { pauseQuitCompleted.Invoke(); },
      nullptr);
  if (!shown) OnClickPauseQuitShowAd();
}

void UIScreenController::OnClickPauseQuitShowAd() {
  ShowPause(false);
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  c.BackGame();
  if (c.featured) {
    c.ApplySelectedBg(0);
    Show(ScreenId::Title, {.back = true});
  } else {
    Show(ScreenId::Mode, {.back = true});
  }
}

void UIScreenController::StartNewBoard(std::function<void()> start) {
  if (!start) return;
  const bool ask = WordSearchController::Exists() && WordSearchController::Instance().UnfinishedBoardHoldsWork();
  if (!ask || !boardChoicePopup) {
    // Drops a start left over from an earlier question, so a late answer cannot run it.
    pendingStart_ = nullptr;
    start();
    return;
  }
  pendingStart_ = std::move(start);
  SetPopup(boardChoicePopup, true);
}

void UIScreenController::ContinueBoard() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  if (!c.HasUnfinishedBoard()) return;
  // The game screen reads the selection for its way back and its result popup: it is
  // the board's own.
  auto indexOf = [](const auto& list, const auto* item) {
    // Matches by address, not by value: the active item must point into the very list searched,
    // otherwise the result is -1.
    for (size_t i = 0; i < list.size(); ++i)
      if (&list[i] == item) return static_cast<int>(i);
    return -1;
  };
  if (c.SelectedMode() != c.ActiveMode()) c.SetSelectedMode(indexOf(c.ModeInfos(), c.ActiveMode()));
  if (c.SelectedDifficulty() != c.ActiveDifficulty())
    c.SetSelectedDifficulty(indexOf(c.DifficultyInfos(), c.ActiveDifficulty()));
  ShowDisplay(GameScreenId);
}

void UIScreenController::OnClickContinueBoard() {
  pendingStart_ = nullptr;
  SetPopup(boardChoicePopup, false);
  ContinueBoard();
}

void UIScreenController::OnClickStartNewBoard() {
  // Taken out and cleared before it runs, so a start that itself calls StartNewBoard can park a
  // new one without it being wiped afterwards.
  std::function<void()> start = std::move(pendingStart_);
  pendingStart_ = nullptr;
  SetPopup(boardChoicePopup, false);
  if (start) start();
}

void UIScreenController::UseAppWidePopups(const AppWidePopups& popups) {
  boardChoicePopup = popups.boardChoice;
  quitPopup = popups.quit;
  pausePopup = popups.pause;
  adsPopup = popups.ads;
  reviewPopup = popups.review;
  // Leaving from the pause menu once its advertisement is over.
  if (!pauseQuitWired_) pauseQuitCompleted.Add([this] { OnClickPauseQuitShowAd(); });
  // Popups may be handed over again, but a second handler would leave the board twice for one
  // advertisement.
  pauseQuitWired_ = true;
}

void UIScreenController::ForgetAppWidePopups(const AppWidePopups& popups) {
  // Each pointer is cleared only if it is still the caller's, so an owner that goes late does not
  // remove popups a newer one has set.
  if (quitPopup == popups.quit) quitPopup = nullptr;
  if (pausePopup == popups.pause) pausePopup = nullptr;
  if (adsPopup == popups.ads) adsPopup = nullptr;
  if (reviewPopup == popups.review) reviewPopup = nullptr;
  if (boardChoicePopup == popups.boardChoice) boardChoicePopup = nullptr;
}
