#pragma once
// The daily strip on the daily mode screen: one DailyRewardUI per day over the
// DailyRewardStrip model, the countdown text, the claim buttons and (in debug builds)
// the claim-now and test controls. Pays a claimed day through the controller and shows
// the new-avatar popup, or the notice when no avatar is left to give.
#include <memory>
#include <vector>

#include "core/CatalogTypes.h"
#include "rewards/DailyRewardStrip.h"

class DailyRewards;
class DailyRewardUI;
class NewCharPopup;
class NoticePopup;
class UIScreenModeDaily;
struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class DailyRewardsView {
 public:
  struct Views {
    ui::Node* tileContainer = nullptr;  // the tiles are built here, one slot per day
    ui::Node* textTimeDue = nullptr;
    ui::Node* textTimeCaption = nullptr;
    ui::Button* buttonClaim = nullptr;
    ui::Button* buttonClaim2 = nullptr;
    ui::Button* buttonTimeClaim = nullptr;
    ui::Button* buttonAdvanceDay = nullptr;
    ui::Button* buttonAdvanceHour = nullptr;
    ui::Button* buttonReset = nullptr;
  };

  // dailyCharUnlockPopup: this strip's own new-avatar popup; without one the notice
  // presents the avatar. notificationsPopup: told when no avatar is left to give.
  DailyRewardsView(GameContext& ctx, DailyRewards& dailyRewards, UIScreenModeDaily& screen, Views views,
                  NewCharPopup* dailyCharUnlockPopup, NoticePopup* notificationsPopup);
  ~DailyRewardsView();

  // Binds the screen's reward-showing callback, gives the tiles their rewards, shows the strip.
  void Start();
  void Step(float unscaledSeconds);
  void Sync();

  DailyRewardStrip& Strip() { return *strip_; }
  const std::vector<std::unique_ptr<DailyRewardUI>>& Tiles() const { return tiles_; }
  const Views& views() const { return views_; }

 private:
  void ShowNewAvatar(const catalog::CharInfo& info);
  void ShowNoAvatarLeft();
  void UseNewAvatar(const std::string& charName);

  GameContext& ctx_;
  UIScreenModeDaily& screen_;
  Views views_;
  NewCharPopup* newChar_;
  NoticePopup* notice_;
  std::vector<std::unique_ptr<DailyRewardUI>> tiles_;
  std::unique_ptr<DailyRewardStrip> strip_;
};
