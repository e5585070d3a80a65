#pragma once
// Asks before a locked category is bought: its icon, name and price, an unlock button
// and a close button. The purchase itself runs here; the screen is told the outcome.
#include <functional>
#include <optional>

#include "core/CatalogTypes.h"
#include "popups/Popup.h"

struct GameContext;
class WordSearchController;
class CategoryListItem;
namespace ui {
class Button;
class Node;
}  // namespace ui

class CategoryUnlockPopup : public Popup {
 public:
  using Callback = std::function<void(const catalog::CategoryInfo&)>;

  // node: a popup tree as Popup::BuildNode makes it; the panel's contents are added here.
  CategoryUnlockPopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  void Show(const catalog::CategoryInfo& info, CategoryListItem* row, Callback onUnlockCoins, Callback onNeedCoins);
  void OnClickUnlockCoins();
  void OnClickClose();

  // The standard popup tree for this popup under ctx.popupLayer.
  static ui::Node& BuildNode(GameContext& ctx);

  ui::Node* categoryUnlockText = nullptr;
  ui::Button* categoryUnlockButton = nullptr;
  std::optional<catalog::CategoryInfo> pickCategoryInfo;
  CategoryListItem* pickCategoryListItem = nullptr;
  Callback OnActionUnlockCoins;
  Callback OnActionNeedCoins;

 private:
  ui::Node* icon_ = nullptr;
  ui::Node* name_ = nullptr;
  WordSearchController* controller_ = nullptr;
};
