#include "screens/UIScreenController.h"

#include <cassert>

#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/ui/Node.h"
#include "platform/ui/Tweener.h"
#include "popups/Popup.h"
#include "screens/UIScreen.h"

UIScreenController* UIScreenController::instance_ = nullptr;

UIScreenController::UIScreenController(ui::Tweener& tweener, float animationSpeedMs)
    : animationSpeed(animationSpeedMs), tweener_(tweener) {
  if (instance_) {
    Log::Warning("[UIScreenController] A second screen controller stays unregistered.");
    return;
  }
  instance_ = this;
}

UIScreenController::~UIScreenController() {
  for (UIScreen* s : uiScreens) s->finalize();
  if (instance_ == this) instance_ = nullptr;
}

UIScreenController& UIScreenController::Instance() {
  assert(instance_);
  return *instance_;
}

bool UIScreenController::Exists() { return instance_ != nullptr; }

int UIScreenController::SetDragThreshold(float dpi) {
  pixelDragThreshold = static_cast<int>(dragThresholdCM * dpi / inchToCm);
  Log::Info("UIScreenController pixelDragThreshold {}", pixelDragThreshold);
  return pixelDragThreshold;
}

void UIScreenController::Start() {
  for (UIScreen* s : uiScreens) {
    s->Initialize();
    s->RectT().SetActive(true);
    HideUIScreen(s, false, false, nullptr);
  }
  Show(MainScreenId, false, false, false);
}

void UIScreenController::Update(bool backKeyDown) {
  if (backKeyDown) ToggleQuit();
}

std::string UIScreenController::CurrentScreenId() const { return currentUIScreen ? currentUIScreen->id : ""; }
std::string UIScreenController::LastScreenId() const { return lastUIScreen ? lastUIScreen->id : ""; }

UIScreen* UIScreenController::GetScreenInfo(const std::string& id) const {
  for (UIScreen* s : uiScreens)
    if (s->id == id) return s;
  Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
  return nullptr;
}

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay,
                              std::function<void()> onTweenFinished, const std::string& data) {
  if (isAnimating) return;
  UIScreen* screen = GetScreenInfo(id);
  if (!screen) return;
  ShowUIScreen(*screen, animate, back, std::move(onTweenFinished), data);
  if (!overlay) HideUIScreen(currentUIScreen, animate, back, nullptr);
  OnSwitchingScreens.Invoke(currentUIScreen ? currentUIScreen->id : std::string(), id, overlay);
  lastUIScreen = currentUIScreen;
  currentUIScreen = screen;
}

void UIScreenController::ShowBack(const std::string& id, bool backgame, bool back, bool animate, bool overlay,
                                  std::function<void()> onTweenFinished, const std::string& data) {
  UIScreen* before = currentUIScreen;
  Show(id, back, animate, overlay, std::move(onTweenFinished), data);
  if (currentUIScreen == before || !currentUIScreen || currentUIScreen->id != id) return;
  currentUIScreen->instancebackid = before ? before->id : std::string();
  currentUIScreen->backgame = backgame;
}

void UIScreenController::ShowDisplay(const std::string& id) {
  if (currentUIScreen && currentUIScreen->id == id) {
    currentUIScreen->OnShowing("");
    return;
  }
  Show(id, false, true, false);
}

void UIScreenController::HideOverlay(const std::string& id, std::function<void()> onTweenFinished) {
  if (UIScreen* screen = GetScreenInfo(id)) HideUIScreen(screen, true, false, std::move(onTweenFinished));
}

void UIScreenController::UpdateUIScreen() {
  if (currentUIScreen) currentUIScreen->UpdateUIScreen();
}

void UIScreenController::ShowUIScreen(UIScreen& screen, bool animate, bool back, std::function<void()> onTweenFinished,
                                      const std::string& data) {
  screen.IsDisplayed = true;
  screen.OnShowing(data);
  const float w = screen.RectT().WorldRect().w;
  const float d = back ? -1.0f : 1.0f;
  TransitionUIScreen(screen, d * w, 0, d * worldWidth, 0, animate, [this, done = std::move(onTweenFinished)] {
    isAnimating = false;
    showingNode_ = nullptr;
    if (done) done();
  });
  isAnimating = animate;
  showingNode_ = animate ? &screen.RectT() : nullptr;
}

void UIScreenController::HideUIScreen(UIScreen* screen, bool animate, bool back, std::function<void()> onTweenFinished) {
  if (!screen) return;
  const bool wasDisplayed = screen->IsDisplayed;
  screen->IsDisplayed = false;
  if (wasDisplayed) screen->OnHiding();
  const float w = screen->RectT().WorldRect().w;
  const float d = back ? 1.0f : -1.0f;
  TransitionUIScreen(*screen, 0, d * w, 0, d * worldWidth, animate, std::move(onTweenFinished));
}

void UIScreenController::TransitionUIScreen(UIScreen& screen, float fromX, float toX, float worldFromX,
                                            float worldToX, bool animate, std::function<void()> completion) {
  ui::Node& node = screen.RectT();
  // Replacing a running show slide drops its completion; without this the controller
  // would refuse every later Show.
  if (&node == showingNode_) {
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
    tweener_.Kill(node, ui::TweenProperty::PositionX);
    node.SetAnchoredX(toX);
  }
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

void UIScreenController::ToggleQuit() {
  ShowPause(false);
  const std::string current = CurrentScreenId();
  if (!current.empty() && current != MainScreenId) {
    currentUIScreen->OnBackButtonClicked();
    return;
  }
  if (quitPopup) ShowQuit(!quitPopup->IsDisplayed());
}

bool UIScreenController::IsPause() const {
  return (quitPopup && quitPopup->IsDisplayed()) || (pausePopup && pausePopup->IsDisplayed());
}

void UIScreenController::OnClickQuitYes() {
  if (WordSearchController::Exists()) WordSearchController::Instance().Save();
  if (CurrentScreenId() == GameScreenId) {
    ShowQuit(false);
    currentUIScreen->OnBackButtonClicked();
    return;
  }
  if (quitApplication) quitApplication();
}

void UIScreenController::OnClickPauseQuit() {
  if (!WordSearchController::Exists()) return;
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
    Show("title", true, true);
  } else {
    Show("mode", true, true);
  }
}
