/*
 * Pays the reward into the controller's balance as soon as the popup is shown, then lets a coin
 * transfer animate amounts that are already settled. Closing early therefore costs the player
 * nothing. The next button plays its click, tells the transfer to complete and raises nextClicked;
 * hiding the popup is left to whoever listens. Without a controller nothing is credited and the
 * old balance counts as 0.
 */
#include "popups/RewardPopup.h"

#include "core/Balance.h"
#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/ParticleEmitter.h"
#include "playfield/ParticlePresets.h"
#include "ui/Text.h"
#include "playfield/CoinTransfer.h"
#include "playfield/PlayfieldSettings.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Texts.h"

using namespace menu;

ui::Node& RewardPopup::BuildNode(GameContext& ctx, std::string name) {
  return Popup::BuildNode(ctx.popupLayer, std::move(name), {600, 700});
}

RewardPopup::RewardPopup(GameContext& ctx, ui::Node& node, const CoinTransferSettings* timing)
    : Popup(node), controller_(ctx.controller), sound_(ctx.sound) {
  ui::Node& panel = Panel() ? *Panel() : node;
  textTitle = &Label(panel, "title", "", kHeadingSize + 4, fonts::kDisplay).GetNode();
  textTitle->Place({0.5f, 0}, {0, 36}, {540, 76});

  ui::Node& sparkle = panel.CreateChild("sparkle");
  sparkle.Place({0.5f, 0}, {0, 200}, {10, 10});
  auto& stars = sparkle.Add<ui::ParticleEmitter>();
  PresetOf(ctx.particles, ParticlePresets::RewardStars).ApplyTo(stars);
  Picture(panel, "gift", "gift").Place({0.5f, 0}, {0, 128}, {150, 150});

  ui::Node& reward = panel.CreateChild("reward");
  reward.Place({0.5f, 0}, {0, 300}, {360, 100});
  Picture(reward, "coin", "coin").Place({0, 0.5f}, {20, 0}, {84, 84});
  textCoins = &Label(reward, "coins", "0", 64, fonts::kDisplay, colors::kInk, ui::HAlign::Left).GetNode();
  textCoins->Stretch({122, 0, 0, 0});

  Label(panel, "balanceLabel", tr::Text("reward.balance"), kBodySize, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {-120, 430}, {180, 56});
  textBalance = &CoinCapsule(panel, "balance");
  textBalance->Parent()->Place({0.5f, 0}, {84, 424}, {230, 68});

  coinTransfer = &node.Add<CoinTransfer>();
  // With no timing given, the transfer keeps its own settings.
  if (timing) coinTransfer->ApplySettings(*timing);
  coinTransfer->textFrom = textCoins->Handle();
  coinTransfer->textTo = textBalance->Handle();
  // The reference is to the emitter component on the sparkle node, not to a local object, so it
  // stays valid after the constructor returns.
  coinTransfer->OnStartEffect.Add([&stars] { stars.Play(); });

  buttonNext = &PillButton(panel, "next", tr::Text("reward.next"), colors::kMint);
  SetDefaultButton(buttonNext->GetNode());
  buttonNext->GetNode().Place({0.5f, 1}, {0, -44}, {460, 108});
  buttonNext->onClick.Add([this] {
    clickSoundEvent.Invoke();
    OnClickNext();
  });
  clickSoundEvent.Add([this] { PlayClick(sound_); });
}

// Each call pays again, even if the popup is already displayed, because the early return in
// SetDisplay does not stop the code after it. The inherited Show(bool) displays the popup without
// paying.
void RewardPopup::Show(int setCoins, bool animate) {
  Coins = setCoins;
  if (auto* t = textCoins->Get<ui::Text>()) t->text = std::to_string(Coins);
  Popup::Show(animate);
  OldCoins = 0;
  if (controller_) {
    auto& c = *controller_;
    // Must be read before AddCoins, or the reward would be counted twice in the transfer's end
    // value. With 120 coins and a reward of 75, GoTransfer receives 0, 75, 120 and 195.
    OldCoins = c.GetCoins();
    c.AddCoins(Coins);
  }
  coinTransfer->GoTransfer(0, Coins, OldCoins, balance::Sum(OldCoins, Coins));
  if (auto* t = textTitle->Get<ui::Text>()) t->text = tr::Text("reward.x3");
  if (controller_) {
    auto& c = *controller_;
    c.PlayCount(catalog::PlayCountType::Result, "X3Reward", 1, false);
    c.CheckAchievement(catalog::AchievementInfo::AchievementType::X3Reward);
  }
}

void RewardPopup::OnClickNext() {
  // The transfer is settled before nextClicked runs, since a listener may hide this popup and move
  // on.
  coinTransfer->OnClickComplete();
  OnClickCoinEffectEnd();
}

void RewardPopup::OnClickCoinEffectEnd() { nextClicked.Invoke(); }

// Starts the active category again through the controller; with no controller or no active
// category it does nothing.
void RewardPopup::OnRewardedAdEnd() {
  if (!controller_) return;
  auto& c = *controller_;
  if (const catalog::CategoryInfo* category = c.ActiveCategory()) c.StartCategory(*category);
}
