#pragma once
// Asks before a daily avatar is bought: its icon, name and price, an unlock button and a
// close button. The purchase runs here; the screen is told the outcome.
#include <functional>
#include <optional>

#include "core/CatalogTypes.h"
#include "popups/Popup.h"

struct GameContext;
class WordSearchController;
namespace ui {
class Button;
class Node;
}  // namespace ui

class CharUnlockPopup : public Popup {
 public:
  using Callback = std::function<void(const catalog::CharInfo&)>;

  // node: a popup tree as Popup::BuildNode makes it (see BuildNode below).
  CharUnlockPopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  void Show(const catalog::CharInfo& info, Callback onUnlockCoins, Callback onNeedCoins);
  void OnClickUnlockCoins();
  void OnClickClose();

  static ui::Node& BuildNode(GameContext& ctx);

  ui::Node* charUnlockText = nullptr;
  ui::Button* charUnlockButton = nullptr;
  // The avatar shown, and the one the picker bought last.
  std::optional<catalog::CharInfo> pickCharInfo;
  Callback OnActionUnlockCoins;
  Callback OnActionNeedCoins;

 private:
  ui::Node* icon_ = nullptr;
  ui::Node* name_ = nullptr;
  WordSearchController* controller_ = nullptr;
};
