#pragma once
// Owns every full screen: finds them by id, slides one in and the other out, remembers
// the current and the previous screen, turns the back key into Back or the quit
// question, and holds the app-wide popups.
#include <functional>
#include <string>
#include <vector>

#include "look/ScreenNavigator.h"
#include "platform/KitEvent.h"
#include "ui/Action.h"

class UIScreen;
class Popup;
class TutorialPopup;
namespace ui {
class Node;
class Tweener;
}  // namespace ui

class UIScreenController : public ScreenNavigator {
 public:
  static constexpr ScreenId MainScreenId = ScreenId::Title;
  static constexpr ScreenId GameScreenId = ScreenId::Game;
  static constexpr float kCmPerInch = 2.54f;

  explicit UIScreenController(ui::Tweener& tweener, float animationSpeedMs = 350.0f);
  ~UIScreenController();
  UIScreenController(const UIScreenController&) = delete;
  UIScreenController& operator=(const UIScreenController&) = delete;

  static UIScreenController& Instance();
  static bool Exists();

  // First start-up step: the drag threshold from the screen density, in pixels.
  int SetDragThreshold(float dpi);
  // Start step: initialise every screen, hide it, then show the title without animation.
  void Start();
  // Per frame: the back key, when it went down this frame.
  void Update(bool backKeyDown);

  float AnimationSpeed() const { return animationSpeed; }
  std::optional<ScreenId> CurrentScreen() const override;
  // The names of the current and the previous screen ("" for none), as dumps write them.
  std::string CurrentScreenId() const;
  std::string LastScreenId() const;

  // Refused (nothing happens) while a slide is running, and for a screen not registered
  // (an error in the log).
  void Show(ScreenId id, ShowOptions options = {}) override;
  void ShowBack(ScreenId id, ShowOptions options = {}) override;
  void ShowDisplay(ScreenId id) override;
  void HideOverlay(ScreenId id, std::function<void()> onTweenFinished = nullptr);
  void UpdateUIScreen();
  UIScreen* GetScreenInfo(ScreenId id) const;

  void ShowQuit(bool show) override;
  void ShowPause(bool show) override;
  void ShowAds(bool show) override;
  void ShowReview(bool show) override;
  // The back key (the keyboard's, the browser's back, a screen's back button): what lies
  // open over the screen closes first, topmost first (a list, a popup; the pause menu
  // resumes); only with nothing open does the screen's Back run (on the title, the quit
  // question).
  void ToggleQuit();
  // Closes the topmost list or popup open over the screens; false when nothing is open.
  bool DismissTop();
  // The names of what is open over the screens, topmost first.
  std::vector<std::string> OpenOnTop() const;
  void TogglePause();
  void ToggleAds();
  void ToggleReview();
  bool IsPause() const;
  bool OnTutorialStart();

  void OnClickQuitYes() override;
  void OnClickPauseQuit() override;
  void OnClickPauseQuitShowAd() override;
  void StartNewBoard(std::function<void()> start) override;
  void ContinueBoard() override;
  void OnClickContinueBoard() override;
  void OnClickStartNewBoard() override;
  void UseAppWidePopups(const AppWidePopups& popups) override;
  void ForgetAppWidePopups(const AppWidePopups& popups) override;

  float animationSpeed;
  std::vector<UIScreen*> uiScreens;
  Popup* quitPopup = nullptr;
  Popup* pausePopup = nullptr;
  Popup* adsPopup = nullptr;
  Popup* reviewPopup = nullptr;
  Popup* boardChoicePopup = nullptr;
  TutorialPopup* tutorialPopup = nullptr;
  UIScreen* lastUIScreen = nullptr;
  UIScreen* currentUIScreen = nullptr;
  bool isAnimating = false;
  KitEvent<const std::string& /*fromId*/, const std::string& /*toId*/, bool /*overlay*/> OnSwitchingScreens;
  ui::Action pauseQuitCompleted;
  float dragThresholdCM = 0.5f;
  int pixelDragThreshold = 0;
  // Quitting the application (after the save); the window layer closes.
  std::function<void()> quitApplication;
  // World width in reference pixels, the distance world objects travel in a slide.
  float worldWidth = 720.0f;
  // The view root, where the back key looks for what lies open (null: only the pause and
  // quit popups are known).
  ui::Node* openRoot = nullptr;

 private:
  void ShowUIScreen(UIScreen& screen, bool animate, bool back, std::function<void()> onTweenFinished,
                    const std::string& data);
  bool pauseQuitWired_ = false;
  std::function<void()> pendingStart_;  // the new board waiting for the player's choice
  void HideUIScreen(UIScreen* screen, bool animate, bool back, std::function<void()> onTweenFinished);
  void TransitionUIScreen(UIScreen& screen, float fromX, float toX, float worldFromX, float worldToX, bool animate,
                          std::function<void()> completion);
  static void SetPopup(Popup* popup, bool show);

  static UIScreenController* instance_;
  ui::Tweener& tweener_;
  ui::Node* showingNode_ = nullptr;
};
