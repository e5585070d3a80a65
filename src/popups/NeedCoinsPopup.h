#pragma once
// Tells how many coins are missing for an unlock. Its button closes it and runs the
// action the opener handed over.
#include <functional>
#include <string>

#include "popups/Popup.h"

struct GameContext;
class WordSearchController;
class SoundController;
namespace ui {
class Button;
class Node;
}  // namespace ui

class NeedCoinsPopup : public Popup {
 public:
  NeedCoinsPopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  void Show(int unlockCoin, std::function<void()> onUseChar);
  // Runs the action if there is one.
  static void InvokeEvent(const std::function<void()>& action);
  void OnClickOk();

  static ui::Node& BuildNode(GameContext& ctx, std::string name = "needCoins");

  ui::Node* needCoinsText = nullptr;
  ui::Button* buttonOk = nullptr;

 private:
  std::function<void()> onUseChar_;
  WordSearchController* controller_ = nullptr;
  SoundController* sound_ = nullptr;
};
