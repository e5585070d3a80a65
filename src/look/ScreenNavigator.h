#pragma once
// What popups may ask of the screens: switch to one, and answer the app-wide questions
// (quit, pause, the missing-advertisement notice, the review request). The screen
// controller implements it; popups reach it through NavigatorOf and never include a screen.
#include <functional>
#include <optional>
#include <string>

#include "look/ScreenId.h"

class Popup;
struct GameContext;

// How a screen comes in.
struct ShowOptions {
  bool back = false;      // slides in from the left, as going back does
  bool animate = true;
  bool overlay = false;   // the current screen stays beneath
  bool backGame = false;  // ShowBack only: going back from it also leaves the game in play
  std::function<void()> onTweenFinished = nullptr;
  std::string data = {};  // handed to the screen's OnShowing
};

// The four app-wide popups the navigator shows and hides.
struct AppWidePopups {
  Popup* quit = nullptr;
  Popup* pause = nullptr;
  Popup* ads = nullptr;
  Popup* review = nullptr;
  Popup* boardChoice = nullptr;  // "Continue your board" or "Start the new one"
};

class ScreenNavigator {
 public:
  virtual ~ScreenNavigator();

  // The screen shown now; nullopt before the first.
  virtual std::optional<ScreenId> CurrentScreen() const = 0;
  virtual void Show(ScreenId id, ShowOptions options = {}) = 0;
  // Show, and the screen's back button returns to the one shown before it.
  virtual void ShowBack(ScreenId id, ShowOptions options = {}) = 0;
  // Shows the screen, or refreshes it when it is already the current one.
  virtual void ShowDisplay(ScreenId id) = 0;

  virtual void ShowQuit(bool show) = 0;
  virtual void ShowPause(bool show) = 0;
  virtual void ShowAds(bool show) = 0;
  virtual void ShowReview(bool show) = 0;
  virtual void OnClickQuitYes() = 0;
  virtual void OnClickPauseQuit() = 0;
  virtual void OnClickPauseQuitShowAd() = 0;

  // Every start of a new board goes through here: start runs at once, unless an unfinished
  // board holds found words; then the player is asked first (continue that board, or
  // start the new one) and start runs only on "Start the new one". start starts the board
  // and shows it.
  virtual void StartNewBoard(std::function<void()> start) = 0;
  // Shows the unfinished board again, its mode and difficulty selected.
  virtual void ContinueBoard() = 0;
  virtual void OnClickContinueBoard() = 0;
  virtual void OnClickStartNewBoard() = 0;

  // The app-wide popups are handed over by their owner, and taken back before they go.
  virtual void UseAppWidePopups(const AppWidePopups& popups) = 0;
  virtual void ForgetAppWidePopups(const AppWidePopups& popups) = 0;

  // The navigator that registered first and still lives (the game's screen controller).
  static ScreenNavigator* Live() { return live_; }

 protected:
  // Registers this one as Live() when none is.
  ScreenNavigator();

 private:
  static ScreenNavigator* live_;
};

// ctx.navigator, else the live one; null without either.
ScreenNavigator* NavigatorOf(const GameContext& ctx);
