/*
 * Builds the win popup's panel and runs the choices made on it. The constructor lays out the
 * widgets under the panel and wires them, Show fills them for a board and starts the coin
 * transfer, and the quit button appears when that transfer completes. A choice button sends its
 * mode through a PopupClickEvent to OnClickCoinEffect, which stores it in currentYouWinPopupMode
 * for OnClickCoinEffectEnd to act on. Rewarded advertisements report back through nextCompleted
 * and x2Completed, so starting the next board and paying the tripled reward stay separate from the
 * click itself.
 */
#include "popups/YouWinPopup.h"

#include "core/Balance.h"
#include "core/ResultShare.h"
#include "core/WordSearchController.h"
#include "platform/IShare.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "playfield/CoinTransfer.h"
#include "playfield/ParticlePresets.h"
#include "playfield/PlayfieldSettings.h"
#include "popups/RewardPopup.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "look/ScreenNavigator.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

ScreenNavigator* Screens(const GameContext& ctx) { return NavigatorOf(ctx); }

using ui::SetText;

}  // namespace

ui::Node& YouWinPopup::BuildNode(GameContext& ctx, std::string name, std::string title) {
  // Returns the popup's root, not the panel: the constructor takes the root and finds the panel
  // again. The base tree must contain kPanelPath, since the result of FindPath is dereferenced at
  // once.
  ui::Node& node = Popup::BuildNode(ctx.popupLayer, std::move(name), {620, 860});
  ui::Node& panel = *node.FindPath(Popup::kPanelPath);
  Label(panel, "title", std::move(title), kHeadingSize + 4, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 34}, {560, 76});
  return node;
}

YouWinPopup::YouWinPopup(GameContext& ctx, ui::Node& node, RewardPopup* rewardPaid, const CoinTransferSettings* timing)
    : Popup(node), rewardPopup(rewardPaid), ctx_(ctx) {
  // A tree without a panel still works: the widgets then go straight under the root.
  ui::Node& panel = Panel() ? *Panel() : node;

  Picture(panel, "trophy", "trophy").Place({0.5f, 0}, {0, 112}, {112, 112});

  Label(panel, "foundLabel", tr::Text("youwin.words"), kBodySize, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {-70, 230}, {260, 48});
  textFoundWords = &Label(panel, "foundWords", "0", 40, fonts::kBold).GetNode();
  textFoundWords->Place({0.5f, 0}, {110, 226}, {100, 56});
  // The time the board took, and whether it is the best of its difficulty.
  textTime = &Label(panel, "time", "", kBodySize, fonts::kBold, colors::kInk).GetNode();
  textTime->Place({0.5f, 0}, {0, 282}, {560, 46});

  ui::Button& share = IconButton(panel, "share", icons::kShare, colors::kSky, 84);
  share.GetNode().Place({1, 0}, {-22, 22}, {84, 84});
  share.onClick.Add([this] {
    PlayClick(ctx_.sound);
    OnClickShare();
  });

  // The reward counted up from 0, with the coin burst behind it.
  ui::Node& reward = panel.CreateChild("reward");
  reward.Place({0.5f, 0}, {0, 336}, {360, 100});
  Picture(reward, "coin", "coin").Place({0, 0.5f}, {20, 0}, {84, 84});
  textCoins = &Label(reward, "coins", "0", 64, fonts::kDisplay, colors::kInk, ui::HAlign::Left).GetNode();
  textCoins->Stretch({122, 0, 0, 0});
  // The day's puzzle pays double: "x2" beside the coins says so in every language.
  doubledBadge = &Picture(reward, "doubled", "circle", colors::kSun);
  doubledBadge->Place({1, 0.5f}, {0, 0}, {84, 84});
  Label(*doubledBadge, "label", "\u00d72", 38, fonts::kDisplay, colors::kInk).GetNode().Stretch();
  // Hidden until Show learns from the controller whether this board's reward was doubled.
  doubledBadge->SetActive(false);
  rewardEffect = &reward.CreateChild("rewardEffect");
  rewardEffect->Place({0, 0.5f}, {62, 0}, {10, 10});
  AddParticleBurst(*rewardEffect, ctx.particles, ParticlePresets::YouWinCoins);

  Label(panel, "balanceLabel", tr::Text("reward.balance"), kBodySize, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {-120, 462}, {180, 56});
  textBalance = &CoinCapsule(panel, "balance");
  // textBalance is the counter's text inside the capsule, so the capsule as a whole is moved
  // through its parent.
  textBalance->Parent()->Place({0.5f, 0}, {84, 456}, {230, 68});

  textBoardCode = &Label(panel, "boardCode", "", kBodySize - 4, fonts::kBody, colors::kInkSoft).GetNode();
  textBoardCode->Place({0.5f, 0}, {0, 806}, {560, 40});

  coinTransfer = &node.Add<CoinTransfer>();
  if (timing) coinTransfer->ApplySettings(*timing);
  coinTransfer->textFrom = textCoins->Handle();
  coinTransfer->textTo = textBalance->Handle();
  // Leaving is offered once the reward has been counted in.
  coinTransfer->OnComplete.Add([this] {
    if (buttonQuit) buttonQuit->GetNode().SetActive(true);
  });

  // Ties a button to its mode. The click sound is raised first, then the event passes the mode to
  // OnClickCoinEffect. The handlers hold this and the event by reference, so both must live as
  // long as the button can be clicked.
  auto choice = [this](ui::Button& button, YouWinPopupMode mode) {
    auto& event = button.GetNode().Add<PopupClickEvent>(mode);
    event.OnYouWinPopupModeEvent.Add([this](YouWinPopupMode m) { OnClickCoinEffect(m); });
    button.onClick.Add([this, &event] {
      clickSoundEvent.Invoke();
      event.OnClick();
    });
  };
  buttonNext = &PillButton(panel, "next", tr::Text("reward.next"), colors::kMint);
  SetDefaultButton(buttonNext->GetNode());
  buttonNext->GetNode().Place({0.5f, 0}, {0, 560}, {480, 108});
  choice(*buttonNext, YouWinPopupMode::Next);

  // The node and its caption say X3 while the members say X2; the amount offered is three times
  // the reward, as computed in Show.
  buttonX2 = &PillButton(panel, "x3", "X3", colors::kSun);
  buttonX2->GetNode().Place({0.5f, 0}, {-124, 694}, {230, 100});
  buttonX2Text = buttonX2->GetNode().Find("label");
  Picture(buttonX2->GetNode(), "movie", icons::kMovie).Place({0, 0.5f}, {20, -4}, {52, 52});
  if (buttonX2Text) buttonX2Text->Stretch({76, 0, 16, 8});
  choice(*buttonX2, YouWinPopupMode::X2);

  buttonQuit = &PillButton(panel, "quit", tr::Text("button.quit"), colors::kInkSoft);
  buttonQuit->GetNode().Place({0.5f, 0}, {124, 694}, {230, 100});
  buttonQuit->GetNode().SetActive(false);
  choice(*buttonQuit, YouWinPopupMode::Quit);

  // The advertisement callbacks only invoke these actions, so anything else that has to follow a
  // finished advertisement can be added to the same action.
  nextCompleted.Add([this] { OnNextRewardedAdEnd(); });
  x2Completed.Add([this] { OnX2RewardedAdEnd(); });
  clickSoundEvent.Add([this] { PlayClick(ctx_.sound); });
}

// Resets what the previous board left behind, because the same popup serves one board after
// another. A missing controller leaves the time and badge as they were and counts the balance from
// 0.
void YouWinPopup::Show(int setCoins, bool animate) {
  Coins = setCoins;
  if (textFoundWords && ctx_.controller)
    SetText(textFoundWords, std::to_string(ctx_.controller->FoundWords().size()));
  if (rewardEffect) coinTransfer->effectObject = rewardEffect->Handle();
  SetText(buttonX2Text, "X3");
  // The product is made in 64 bits before clamping: 1,000,000,000 coins give 3,000,000,000, which
  // is beyond an int32_t.
  X2Coins = balance::Clamp(3 * int64_t(Coins));
  // OnX2RewardedAdEnd hides this button, and OnComplete reveals the quit button, so both return to
  // their starting state for each board.
  buttonX2->GetNode().SetActive(true);
  buttonQuit->GetNode().SetActive(false);
  SetText(textCoins, std::to_string(Coins));
  const std::optional<std::string> code =
      ctx_.controller ? ctx_.controller->ActiveBoardCode() : std::nullopt;
  // Also wipes any message OnClickShare wrote on this line for an earlier board.
  SetText(textBoardCode, code ? tr::Text("youwin.code", {{"code", *code}}) : "");
  if (ctx_.controller) {
    const std::string time = FormatPlayTime(ctx_.controller->ElapsedSeconds());
    SetText(textTime, tr::Text(ctx_.controller->LastBoardWasBestTime() ? "youwin.bestTime" : "youwin.time",
                               {{"time", time}}));
    doubledBadge->SetActive(ctx_.controller->LastRewardWasDoubled());
  }
  Popup::Show(animate);
  OldCoins = ctx_.controller ? ctx_.controller->GetCoins() : 0;
  // Two counts run together. With a reward of 50 and a balance of 200, the reward goes from 0 to
  // 50 and the balance from 200 to 250. The end figure uses balance::Sum rather than a plain
  // addition.
  coinTransfer->GoTransfer(0, Coins, OldCoins, balance::Sum(OldCoins, Coins));
}

void YouWinPopup::OnClickShare() {
  if (!ctx_.controller) return;
  IShare* share = ctx_.services.share;
  const ShareResult result =
      share ? share->ShareText(ResultShareText(*ctx_.controller, shareLink), "Share") : ShareResult::NotShared;
  // The outcome replaces the board code on its line until the next Show. A platform without a
  // share service ends up here as not shared.
  SetText(textBoardCode, tr::Text(result == ShareResult::Copied       ? "youwin.copied"
                                  : result == ShareResult::SheetShown ? "youwin.shared"
                                                                      : "youwin.notShared"));
}

void YouWinPopup::OnClickCoinEffect(YouWinPopupMode mode) {
  // The transfer hears of the click before the mode is carried out, so the count is dealt with
  // before an advertisement or another screen takes over.
  coinTransfer->OnClickComplete();
  currentYouWinPopupMode = mode;
  OnClickCoinEffectEnd();
}

void YouWinPopup::OnClickCoinEffectEnd() {
  using ID = catalog::AdvertisementInfo::AdvertisementID;
  if (!ctx_.controller) return;
  auto& c = *ctx_.controller;
  switch (currentYouWinPopupMode) {
    case YouWinPopupMode::Next: {
      // The difficulty in play decides the placement; the selected one stands in when no
      // difficulty is active, and with neither the placement is None.
      const catalog::DifficultyInfo* d = c.ActiveDifficulty() ? c.ActiveDifficulty() : c.SelectedDifficulty();
      const ID placement = d ? d->advertisementID : ID::None;
      if (!c.ShowRewardedAd(placement, [this] { nextCompleted.Invoke(); }, nullptr)) {
        Log::Info(std::string("No ShowRewardedAd ") + catalog::Name(placement));
        // A gate: the next board starts without an advertisement. With no placement at
        // all there is nothing to complete, so the next board starts here.
        if (c.GetAdvertisementInfo(placement)) c.ShowRewardedAdCompleteDismiss(placement);
        else nextCompleted.Invoke();
      }
      break;
    }
    case YouWinPopupMode::X2:
      // Unlike Next, a failed request here never completes the action: the screens are told
      // through ShowAds, and no tripled reward is paid.
      if (!c.ShowRewardedAd(ID::UIScreenGame_X2, [this] { x2Completed.Invoke(); }, nullptr))
        if (auto* s = Screens(ctx_)) s->ShowAds(true);
      break;
    case YouWinPopupMode::Quit:
      if (auto* s = Screens(ctx_)) s->OnClickPauseQuitShowAd();
      break;
  }
}

void YouWinPopup::OnNextRewardedAdEnd() {
  if (!ctx_.controller) return;
  auto& c = *ctx_.controller;
  // Starting the active category again is what makes the next board; without an active category
  // nothing happens.
  if (const catalog::CategoryInfo* category = c.ActiveCategory()) c.StartCategory(*category);
}

void YouWinPopup::OnX2RewardedAdEnd() {
  // The tripled reward is paid once per board.
  buttonX2->GetNode().SetActive(false);
  // X2Coins was fixed when the popup was shown, so a balance that changed during the advertisement
  // does not alter the payment.
  if (rewardPopup) rewardPopup->Show(X2Coins, true);
}
