#pragma once
// The popups that belong to the whole app rather than one screen: the quit question, the
// pause menu, the no-advertisement notice, the failed-save notice and the review request (handed to the screen
// controller), the missing-coins popup (shared as "needCoins"), the store's rating dialog
// and the advertisement overlay. They are drawn above every screen's own popups.
#include <functional>
#include <memory>

#include "ui/Scheduler.h"

struct GameContext;
class AdOverlay;
class NeedCoinsPopup;
class PlainPopup;
class StoreRatingPopup;
class ScreenNavigator;
struct AppWidePopups;
namespace ui {
class Node;
}

struct AppPopups {
  explicit AppPopups(GameContext& ctx);
  ~AppPopups();
  AppPopups(const AppPopups&) = delete;
  AppPopups& operator=(const AppPopups&) = delete;

  ui::Node* layer = nullptr;  // "app", kept the top child of the popup layer
  std::unique_ptr<PlainPopup> quitPopup;
  std::unique_ptr<PlainPopup> pausePopup;
  std::unique_ptr<PlainPopup> adsPopup;
  std::unique_ptr<PlainPopup> reviewPopup;
  std::unique_ptr<PlainPopup> saveFailedPopup;  // shown once, when a save first fails
  std::unique_ptr<PlainPopup> boardChoicePopup;  // a new board asked for over an unfinished one
  std::unique_ptr<NeedCoinsPopup> needCoinsPopup;
  std::unique_ptr<AdOverlay> adOverlay;
  std::unique_ptr<StoreRatingPopup> storeRating;

 private:
  AppWidePopups WidePopups() const;
  // The found count of the board the choice would leave.
  void UpdateBoardChoice();

  GameContext& ctx_;
  ScreenNavigator* wired_ = nullptr;
  std::function<void()> unsubscribeSaveFailed_;
  ui::Scheduler::Scope scope_;
  // A rating answer that arrives after the popups (and the controller) are gone is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Builds them, gives the four to ctx.navigator (when set) and registers
// "needCoins" in ctx.sharedPopups. Call once, after the screens' own popups exist or not:
// the app layer stays on top either way.
std::unique_ptr<AppPopups> BuildAppPopups(GameContext& ctx);
