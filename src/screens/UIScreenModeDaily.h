#pragma once
// The daily-mode screen ("modedaily"): the daily reward strip, the date with the streak,
// and continue, which starts the date's daily puzzle (the same board for every player),
// goes back into it, or replays it once finished; the month calendar of finished days.
#include <functional>
#include <memory>
#include <string>

#include "ui/Scheduler.h"
#include "screens/UIScreen.h"

class DailyCalendarPopup;
class DailyRewards;
class DailyRewardsView;
class NewCharPopup;
class NoticePopup;
class UIScreenController;
struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class UIScreenModeDaily : public UIScreen {
 public:
  // dailyRewards: the strip's logic, owned by the game; null leaves the strip out.
  // newChar: the strip's new-avatar popup; notice: for avatar rewards with none left.
  UIScreenModeDaily(GameContext& ctx, ui::Node& node, DailyRewards* dailyRewards = nullptr,
                    NewCharPopup* newChar = nullptr, NoticePopup* notice = nullptr, float waitNextUI = 1.0f);
  ~UIScreenModeDaily() override;

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnHiding() override;
  void Update(float dt) override;

  void UpdateUI();
  void OnContinueButtonClicked();
  // PLAY's board, once it may replace the board in play.
  void StartDailyBoard();
  void StartDailyPuzzle();
  void OnClickChar();
  void OnBackButtonClicked() override;
  void OnCalendarClicked();

  ui::Node* charImageButton = nullptr;
  ui::Button* continueButton = nullptr;
  float WaitNextUI = 1.0f;
  bool readyToClaim = false;
  std::function<void()> OnRewardShowing;
  bool continueButtonClicked = false;

  // The strip; null without daily rewards.
  DailyRewardsView* dailyStrip() const { return strip_.get(); }
  DailyCalendarPopup* calendar() const { return calendar_.get(); }

 private:
  UIScreenController* Screens() const;
  void ShowBoard();
  void SetPlayPressed(bool pressed);
  // Today's daily is on the board, not finished: PLAY goes back into it.
  bool CanContinueDaily() const;
  // The date, the streak, "Come back tomorrow" and PLAY's label, refreshed each second.
  void UpdateDailyStatus();
  void BuildStrip(DailyRewards& dailyRewards, NewCharPopup* newChar, NoticePopup* notice);

  GameContext& ctx_;
  NewCharPopup* newChar_;
  NoticePopup* notice_;
  ui::Scheduler::Scope waits_;
  bool startPending_ = false;  // PLAY waits before the game screen
  std::unique_ptr<DailyRewardsView> strip_;
  std::unique_ptr<DailyCalendarPopup> calendar_;
  ui::Node* dateText_ = nullptr;
  ui::Node* statusText_ = nullptr;
  float sinceStatus_ = 0;
};
