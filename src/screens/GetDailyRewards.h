#pragma once
// The daily strip on the daily mode screen: one DailyRewardUI per day over the
// DailyRewardStrip model, the countdown text, the claim buttons and (in debug builds)
// the claim-now and test controls. Pays a claimed day through the controller and shows
// the new-avatar popup, or the notice when no avatar is left to give.
#include <functional>
#include <memory>
#include <vector>

#include "core/CatalogTypes.h"
#include "rewards/DailyRewardStrip.h"

class DailyRewards_TOLVEN;
class DailyRewardUI;
class NoticePopup;
class UIScreenModeDaily;
struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class GetDailyRewards {
 public:
  // Presents an avatar just obtained; onUse runs when the player chooses to use it.
  using NewAvatarPresenter = std::function<void(const catalog::CharInfo&, std::function<void()> onUse)>;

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

  GetDailyRewards(GameContext& ctx, DailyRewards_TOLVEN& dailyRewards, UIScreenModeDaily& screen, Views views,
                  NoticePopup* notificationsPopup);
  ~GetDailyRewards();

  // Binds the screen's reward-showing callback, gives the tiles their rewards, shows the strip.
  void Start();
  void Step(float unscaledSeconds);
  void Sync();

  // Replaces the built-in presentation of a new avatar (a notice with a use button).
  void SetNewAvatarPresenter(NewAvatarPresenter presenter) { presenter_ = std::move(presenter); }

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
  NoticePopup* notice_;
  std::vector<std::unique_ptr<DailyRewardUI>> tiles_;
  std::unique_ptr<DailyRewardStrip> strip_;
  NewAvatarPresenter presenter_;
};
