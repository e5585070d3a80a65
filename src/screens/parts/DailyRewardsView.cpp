/*
 * Connects the daily reward model to its tiles, buttons and popups. The constructor builds one
 * tile and one model per day, moves the models into the strip and gives the strip hooks that lead
 * back to this view. Clicks and clock steps go to the strip first, and Sync then copies the
 * resulting state onto the nodes. Start must run before the screen's reward-showing callback can
 * reach the strip.
 */
#include "screens/parts/DailyRewardsView.h"

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "popups/NewCharPopup.h"
#include "popups/NoticePopup.h"
#include "rewards/ControllerRewardHooks.h"
#include "rewards/DailyRewards.h"
#include "screens/items/DailyRewardUI.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenModeDaily.h"
#include "platform/Texts.h"

namespace {
using ui::SetText;
}  // namespace

DailyRewardsView::DailyRewardsView(GameContext& ctx, DailyRewards& dailyRewards, UIScreenModeDaily& screen,
                                 Views views, NewCharPopup* dailyCharUnlockPopup, NoticePopup* notificationsPopup)
    : ctx_(ctx), screen_(screen), views_(std::move(views)), newChar_(dailyCharUnlockPopup), notice_(notificationsPopup) {
  std::vector<DailyRewardTile> models;
  for (int day = 1; day <= dailyRewards.DayCount(); ++day) {
    ui::Node& slot = views_.tileContainer->CreateChild("day" + std::to_string(day));
    // The handler keeps an index and looks strip_ up when clicked, because the strip is created
    // only after all the tiles.
    const size_t index = tiles_.size();
    tiles_.push_back(std::make_unique<DailyRewardUI>(slot, ctx_.tweener, [this, index] {
      strip_->OnClickTile(index);
      Sync();
    }));
    models.push_back(tiles_.back()->MakeModel(day));
  }

  // Without a controller the hooks start out empty; the three set below belong to this view in
  // both cases.
  RewardHooks hooks = ctx_.controller ? ControllerRewardHooks(*ctx_.controller) : RewardHooks{};
  hooks.showNewAvatarPopup = [this](const catalog::CharInfo& info) { ShowNewAvatar(info); };
  hooks.showNoticePopup = [this] { ShowNoAvatarLeft(); };
  hooks.setScreenReadyToClaim = [this](bool ready) { screen_.readyToClaim = ready; };
  strip_ = std::make_unique<DailyRewardStrip>(dailyRewards, std::move(models), std::move(hooks));
  // Bound only now, because the models have been moved into the strip and these are the ones it
  // plays triggers on.
  for (size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->BindTrigger(strip_->dailyRewardsUI[i]);

  // Wires one optional button to a strip action. Absent buttons are skipped, and Sync follows the
  // action so the change shows at once.
  auto bind = [this](ui::Button* b, void (DailyRewardStrip::*action)()) {
    if (!b) return;
    b->onClick.Add([this, action] {
      ((*strip_).*action)();
      Sync();
    });
  };
  bind(views_.buttonClaim, &DailyRewardStrip::OnClickClaimPrize);
  bind(views_.buttonClaim2, &DailyRewardStrip::OnClickClaimPrize);
  bind(views_.buttonTimeClaim, &DailyRewardStrip::OnClickTimeClaim);
  bind(views_.buttonAdvanceDay, &DailyRewardStrip::OnClickAdvanceDay);
  bind(views_.buttonAdvanceHour, &DailyRewardStrip::OnClickAdvanceHour);
  bind(views_.buttonReset, &DailyRewardStrip::OnClickReset);
}

DailyRewardsView::~DailyRewardsView() {
  // The callback captures this view, and the screen is only referenced here, so it must not keep
  // the callback afterwards.
  screen_.OnRewardShowing = nullptr;
  // The strip's trigger players point at the tile views, which go first.
  if (strip_)
    for (auto& t : strip_->dailyRewardsUI) t.playTrigger = nullptr;
}

void DailyRewardsView::Start() {
  // Set before the strip starts; each time it is called, the strip updates first and the nodes are
  // repainted after it.
  screen_.OnRewardShowing = [this] {
    strip_->OnRewardShowing();
    Sync();
  };
  strip_->Start();
  Sync();
}

void DailyRewardsView::Step(float unscaledSeconds) {
  // Once the countdown has stopped, a step costs nothing and repaints nothing.
  if (!strip_->IsCountdownRunning()) return;
  strip_->Step(unscaledSeconds);
  // The clock runs on every screen; the tiles are brought up to date only where they can
  // be seen (showing the screen syncs them first).
  if (screen_.IsDisplayed) Sync();
}

void DailyRewardsView::Sync() {
  // Bounded by both lists, so a strip with fewer models than tiles is not read past its end.
  for (size_t i = 0; i < tiles_.size() && i < strip_->dailyRewardsUI.size(); ++i) tiles_[i]->Sync(strip_->dailyRewardsUI[i]);
  const bool ready = strip_->readyToClaim;
  // Dashes stand in until the strip has produced a time text.
  SetText(views_.textTimeDue, strip_->textTimeDue.empty() ? "--:--:--" : strip_->textTimeDue);
  // A ready reward has nothing to count down: no zero clock under "Your reward is ready!".
  if (views_.textTimeDue) views_.textTimeDue->SetActive(!ready);
  SetText(views_.textTimeCaption, ready ? tr::Text("daily.ready") : tr::Text("daily.next"));
  // Both claim buttons follow the same flag, so neither can be pressed before the reward is ready.
  if (views_.buttonClaim) views_.buttonClaim->interactable = ready;
  if (views_.buttonClaim2) views_.buttonClaim2->interactable = ready;
}

void DailyRewardsView::ShowNewAvatar(const catalog::CharInfo& info) {
  // The avatar popup takes precedence; the notice is used only without it, and with neither
  // nothing is shown.
  if (newChar_) {
    // The popup's use button opens the picker at the avatar; the daily screen refreshes.
    newChar_->Show(info, [this] { screen_.UpdateUI(); });
    return;
  }
  // The untranslated name is copied for the notice's action, which may run after `info` is gone;
  // the translated one is only for display.
  const std::string name = info.charName;
  const std::string shown = tr::Name("avatar", name);
  if (notice_)
    notice_->Show(tr::Text("newchar.title"), tr::Text("daily.joins", {{"name", shown}}), info.charIcon,
                  tr::Text("daily.meet", {{"name", shown}}), [this, name] { UseNewAvatar(name); });
}

void DailyRewardsView::UseNewAvatar(const std::string& charName) {
  // Stored before the picker is opened, so the name is already there when that screen shows.
  if (WordSearchController::Exists()) WordSearchController::Instance().charScrollName = charName;
  // The context's screen controller is preferred, then the global instance if one exists. With
  // neither, the picker stays closed but the daily screen is still updated.
  UIScreenController* s = ctx_.screenController ? ctx_.screenController
                          : UIScreenController::Exists() ? &UIScreenController::Instance()
                                                         : nullptr;
  if (s) s->ShowBack(ScreenId::PickChar, {.backGame = true});
  screen_.UpdateUI();
}

// Called through the strip's notice hook; without a notice popup it does nothing.
void DailyRewardsView::ShowNoAvatarLeft() {
  if (notice_)
    notice_->Show(tr::Text("daily.allFound"), tr::Text("daily.allFoundMessage"),
                  menu::icons::kParty);
}
