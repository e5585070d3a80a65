#pragma once
// Pays the tripled reward of a board: adds it to the balance while counting it in, and
// offers the next board.
#include <cstdint>
#include <string>

#include "ui/Action.h"
#include "popups/Popup.h"

struct GameContext;
class SoundController;
class WordSearchController;
class CoinTransfer;
struct CoinTransferSettings;
namespace ui {
class Button;
class Node;
}  // namespace ui

class RewardPopup : public Popup {
 public:
  RewardPopup(GameContext& ctx, ui::Node& node, const CoinTransferSettings* coinTiming = nullptr);

  using Popup::Show;
  void Show(int setCoins, bool animate);
  void OnClickNext();
  void OnClickCoinEffectEnd();
  void OnRewardedAdEnd();

  static ui::Node& BuildNode(GameContext& ctx, std::string name = "reward");

  ui::Node* textTitle = nullptr;
  ui::Node* textCoins = nullptr;
  ui::Node* textBalance = nullptr;
  CoinTransfer* coinTransfer = nullptr;
  ui::Button* buttonNext = nullptr;
  // Run by the next button; the game screen hides this popup and starts the next board.
  ui::Action nextClicked;
  ui::Action clickSoundEvent;
  int32_t Coins = 0;
  int32_t OldCoins = 0;
  // What the player is paid through and hears.
  WordSearchController* controller_ = nullptr;
  SoundController* sound_ = nullptr;
};
