#pragma once
// The result of a completed board: the reward counted into the balance, the words found,
// and three choices — the next board (behind the difficulty's placement), a tripled
// reward (behind a rewarded advertisement) or leaving.
#include <cstdint>
#include <string>

#include "ui/Action.h"
#include "popups/Popup.h"
#include "popups/PopupClickEvent.h"
#include "platform/Texts.h"

struct GameContext;
class CoinTransfer;
class RewardPopup;
struct CoinTransferSettings;
namespace ui {
class Button;
class Node;
}  // namespace ui

class YouWinPopup : public Popup {
 public:
  using YouWinPopupMode = PopupClickEvent::YouWinPopupMode;

  // node: a popup tree as BuildNode makes it; the panel's contents are added here.
  // rewardPopup pays the tripled reward (may be set later).
  YouWinPopup(GameContext& ctx, ui::Node& node, RewardPopup* rewardPopup = nullptr,
              const CoinTransferSettings* coinTiming = nullptr);

  using Popup::Show;
  void Show(int setCoins, bool animate);
  void OnClickCoinEffect(YouWinPopupMode mode);
  void OnClickCoinEffectEnd();
  void OnNextRewardedAdEnd();
  void OnX2RewardedAdEnd();
  // Hands the result (time, code, for a daily its date and streak) to the share sheet.
  void OnClickShare();

  // The standard popup tree under ctx.popupLayer; title is the panel's heading.
  static ui::Node& BuildNode(GameContext& ctx, std::string name = "youWin", std::string title = tr::Text("youwin.title"));

  ui::Node* textCoins = nullptr;
  ui::Node* textFoundWords = nullptr;
  ui::Node* textBalance = nullptr;  // the balance counter
  ui::Node* textBoardCode = nullptr;  // the board's code, empty when it has none
  ui::Node* textTime = nullptr;       // the time taken
  std::string shareLink;              // the game's page, ending the shared text
  CoinTransfer* coinTransfer = nullptr;
  ui::Node* rewardEffect = nullptr;
  ui::Button* buttonNext = nullptr;
  ui::Button* buttonX2 = nullptr;
  ui::Node* buttonX2Text = nullptr;
  ui::Node* doubledBadge = nullptr;
  ui::Button* buttonQuit = nullptr;
  RewardPopup* rewardPopup = nullptr;
  ui::Action nextCompleted;
  ui::Action x2Completed;
  ui::Action clickSoundEvent;
  YouWinPopupMode currentYouWinPopupMode = YouWinPopupMode::Next;
  int32_t Coins = 0;
  int32_t OldCoins = 0;
  int32_t X2Coins = 0;

 private:
  GameContext& ctx_;
};
