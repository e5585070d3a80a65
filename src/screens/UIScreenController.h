#pragma once
// Owns every full screen: finds them by id, slides one in and the other out, remembers
// the current and the previous screen, turns the back key into Back or the quit
// question, and holds the app-wide popups.
#include <functional>
#include <string>
#include <vector>

#include "platform/KitEvent.h"
#include "platform/ui/Action.h"

class UIScreen;
class Popup;
class TutorialPopup;
namespace ui {
class Node;
class Tweener;
}  // namespace ui

class UIScreenController {
 public:
  static constexpr const char* MainScreenId = "title";
  static constexpr const char* GameScreenId = "game";
  static constexpr float inchToCm = 2.54f;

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
  std::string CurrentScreenId() const;
  std::string LastScreenId() const;

  void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
            std::function<void()> onTweenFinished = nullptr, const std::string& data = "");
  void ShowBack(const std::string& id, bool backgame = false, bool back = false, bool animate = true,
                bool overlay = false, std::function<void()> onTweenFinished = nullptr, const std::string& data = "");
  void ShowDisplay(const std::string& id);
  void HideOverlay(const std::string& id, std::function<void()> onTweenFinished = nullptr);
  void UpdateUIScreen();
  UIScreen* GetScreenInfo(const std::string& id) const;

  void ShowQuit(bool show);
  void ShowPause(bool show);
  void ShowAds(bool show);
  void ShowReview(bool show);
  void ToggleQuit();
  void TogglePause();
  void ToggleAds();
  void ToggleReview();
  bool IsPause() const;
  bool OnTutorialStart();

  void OnClickQuitYes();
  void OnClickPauseQuit();
  void OnClickPauseQuitShowAd();

  float animationSpeed;
  std::vector<UIScreen*> uiScreens;
  Popup* quitPopup = nullptr;
  Popup* pausePopup = nullptr;
  Popup* adsPopup = nullptr;
  Popup* reviewPopup = nullptr;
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

 private:
  void ShowUIScreen(UIScreen& screen, bool animate, bool back, std::function<void()> onTweenFinished,
                    const std::string& data);
  void HideUIScreen(UIScreen* screen, bool animate, bool back, std::function<void()> onTweenFinished);
  void TransitionUIScreen(UIScreen& screen, float fromX, float toX, float worldFromX, float worldToX, bool animate,
                          std::function<void()> completion);
  static void SetPopup(Popup* popup, bool show);

  static UIScreenController* instance_;
  ui::Tweener& tweener_;
  ui::Node* showingNode_ = nullptr;
};
