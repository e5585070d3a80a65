#pragma once
// The difficulty-and-category screen ("modedetail"): the selected mode's name, one
// OptionButton per difficulty, the scrolling list of categories (locked ones are bought
// with coins through the unlock popup), the coin counter and the avatar button.
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "ui/Action.h"
#include "ui/NodeHandle.h"
#include "screens/UIScreen.h"
#include "screens/parts/ContinueBoardButton.h"

struct GameContext;
class CategoryListItem;
class CategoryUnlockPopup;
class CoinTransfer;
class NoticePopup;
class PlainPopup;
class TextEntryPopup;
class Popup;
class UIScreenController;
namespace ui {
class Node;
}
namespace WordSearch {
class OptionButton;
}

class UIScreenModeDetail : public UIScreen {
 public:
  // unlockPopup: this screen's category unlock popup. notice: shown in place of the
  // need-coins popup while ctx has none.
  UIScreenModeDetail(GameContext& ctx, ui::Node& node, CategoryUnlockPopup* unlockPopup, NoticePopup* notice = nullptr);
  ~UIScreenModeDetail() override;

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnHiding() override;
  void UpdateUIScreen() override;
  void Update(float dt) override;

  void UpdateListItems(bool animate);
  void OnDifficultyClicked(int index);
  // The difficulty the buttons show (the selection before they are built).
  const catalog::DifficultyInfo* ChosenDifficulty() const;
  void OnCategoryListItemClicked(int index);
  void OnCompleteUnlockCoins(const catalog::CategoryInfo& info);
  void OnCompleteUnlockCoinsComplete();
  void OnClickNeedCoins(const catalog::CategoryInfo& info);
  void OnCompleteNeedCoins();
  void OnClickChar();
  // A player's own list: rename it or remove it.
  void OnOwnListEdit(int index);
  // Set by the menus; without it renaming is not offered.
  TextEntryPopup* nameEntry = nullptr;
  std::unique_ptr<PlainPopup> ownListPopup;     // "ownList": rename, remove, close
  std::unique_ptr<PlainPopup> removeListPopup;  // "removeList": remove, keep
  static void SetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list, int selectedIndex);
  static void SetButtonsSelected(const std::vector<CategoryListItem*>& list, int selectedIndex);
  static int GetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list);

  ui::Node* TextTitle = nullptr;
  ui::Node* difficultyButtonContainer = nullptr;
  ui::Node* categoryList = nullptr;           // the scroll view
  ui::Node* categoryListContainer = nullptr;  // its scrolling content
  ui::Node* charImageButton = nullptr;
  ui::Node* coinsText = nullptr;
  ui::Node* spentText = nullptr;  // the price counted up while the wallet counts down
  CategoryUnlockPopup* categoryUnlockPopup = nullptr;
  Popup* needCoinsPopup = nullptr;  // ctx.SharedPopup("needCoins"), looked up when needed
  CoinTransfer* coinTransfer = nullptr;
  ui::Action clickSoundEvent;
  std::vector<WordSearch::OptionButton*> difficultyButtons;
  std::vector<CategoryListItem*> categoryListItems;

 private:
  UIScreenController* Screens() const;
  void ShowWallet();
  // Rows follow the category list (own lists come, go and change name while it lives).
  void SyncRows();
  std::string editing_;  // the own list the two popups are about
  size_t categoriesHandle_ = 0;
  std::vector<ui::NodeHandle> popupNodes_;

  GameContext& ctx_;
  std::unique_ptr<ContinueBoardButton> continueBoard_;
  NoticePopup* notice_;
  std::vector<std::unique_ptr<CategoryListItem>> rows_;
  // The names were set: after the next layout they all take the smallest size that fits.
  int unifyNameSizesIn_ = 0;  // frames until then (a layout pass lies between)
  float nameFontSize_ = 0;  // the names' full size, before any shrinking
};
