#pragma once
// Presents an avatar just obtained: its icon with a burst of stars, its name, its word
// category and its bonus hints.
//
// Two kinds of instance: the picker's own offers only the select button (the avatar is
// chosen as if its card had been tapped; a use button would ask the screen controller
// to show the picker, which is already the current screen), the daily rewards' offers
// the use button (opens the picker at that avatar) and a close button.
#include <functional>
#include <optional>
#include <string>

#include "core/CatalogTypes.h"
#include "ui/Action.h"
#include "popups/Popup.h"

struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class NewCharPopup : public Popup {
 public:
  enum class Buttons { Select, UseAndClose };

  // node: a popup tree as Popup::BuildNode makes it (see BuildNode below).
  NewCharPopup(GameContext& ctx, ui::Node& node, Buttons buttons);

  // The picker's choice of an avatar, from the select button.
  using SelectHandler = std::function<void(const catalog::CharInfo&)>;

  using Popup::Show;
  void Show(const catalog::CharInfo& info, SelectHandler onSelect);
  void Show(const catalog::CharInfo& info, std::function<void()> onUseChar);
  // Use button.
  void OnClickUseChar();
  // Select button.
  void OnClickCloseSelectChar();

  static ui::Node& BuildNode(GameContext& ctx, std::string name);

  ui::Node* charIcon = nullptr;
  ui::Node* charText = nullptr;
  ui::Node* charEffect = nullptr;
  ui::Node* categoryText = nullptr;
  ui::Node* hintText = nullptr;
  ui::Button* selectButton = nullptr;  // Buttons::Select only
  ui::Button* useButton = nullptr;     // Buttons::UseAndClose only
  ui::Button* closeButton = nullptr;   // Buttons::UseAndClose only
  std::string strCategoryTextFormat;
  std::optional<catalog::CharInfo> pickCharInfo;
  std::function<void()> OnActionUseChar;
  ui::Action OnStartSound;
  SelectHandler onSelectChar;

 private:
  GameContext& ctx_;
};
