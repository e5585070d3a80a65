#pragma once
// The avatar picker ("pickchar"): the normal avatars as cards and, below them, the daily
// avatars the player owns (a placeholder while there are none); the featured layout has
// one list and no daily list. Tapping an owned avatar selects it and leads on, tapping a
// locked one buys it at once and presents it when the coins have been counted. A one-time
// welcome gift for newcomers is handed out here too.
//
// The screen owns its popups: the new-avatar popup, the daily avatars' price question,
// the welcome popup, and a second new-avatar popup for the daily rewards, which it
// registers as ctx.sharedPopups["charUnlock"].
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "ui/Action.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "screens/UIScreen.h"

class CharListItem;
class CharUnlockPopup;
class CoinTransfer;
class NewCharPopup;
class Popup;
class UIScreenController;
struct GameContext;
namespace ui {
class Button;
class Node;
class ScrollView;
}  // namespace ui

class UIScreenPickChar : public UIScreen {
 public:
  static constexpr int32_t kNewcomerCoins = 2000;
  static constexpr int32_t kNewcomerHints = 50;
  // Before a list scrolls to its row, and how long it takes.
  static constexpr float kScrollDelaySeconds = 0.45f;
  static constexpr float kScrollDurationMs = 1000;
  // Space above the first and below the last card of a list.
  static constexpr float kListMargin = 14;

  UIScreenPickChar(GameContext& ctx, ui::Node& node);
  ~UIScreenPickChar() override;

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnBackButtonClicked() override;
  void OnHiding() override;
  void UpdateUIScreen() override;

  void UpdateListItems(bool animate);
  void UpdateDailyListItems(bool animate);
  void GoToIndex();
  void GoToDailyIndex();
  void OnListItemClicked(int index);
  void OnListItemClicked(const catalog::CharInfo& info);
  void OnDailyListItemClicked(int index);
  void OnCompleteUnlockCoins(const catalog::CharInfo& info);
  void OnCompleteUnlockCoinsEffect();
  void OnClickNeedCoins(const catalog::CharInfo& info);
  void OnCompleteNeedCoins();
  void OnClickGotoDailyMode();
  void OnClickNewcomer();
  void OnTutorialUpdate();
  CharListItem* GetTurotialPos(int index) const;

  // The scroll position a list is sent to for its row `scrollIndex` (1 top, 0 bottom).
  float ScrollTargetFor(const std::vector<std::unique_ptr<CharListItem>>& rows, const ui::ScrollView& view) const;

  // ---- views
  ui::Node* charListContainer = nullptr;
  ui::Node* dailyCharListContainer = nullptr;
  ui::Node* featuredcharListContainer = nullptr;
  ui::ScrollView* scrollRect = nullptr;
  ui::ScrollView* dailyScrollRect = nullptr;
  ui::ScrollView* featuredScrollRect = nullptr;
  ui::Node* gameObjectMyOwn = nullptr;
  ui::Node* CoinsText = nullptr;
  // The price counter of a purchase, shown while the coins are counted.
  ui::Node* SpentCoinsText = nullptr;
  CoinTransfer* coinTransfer = nullptr;
  std::vector<ui::Node*> gameObjectNonfeatureds;
  std::vector<ui::Node*> gameObjectfeatureds;
  ui::Action clickSoundEvent;

  std::unique_ptr<CharUnlockPopup> charUnlockPopup;
  std::unique_ptr<NewCharPopup> newCharPopUp;
  std::unique_ptr<Popup> NewcomerPopup;
  // The daily rewards' own new-avatar popup (shared as "charUnlock").
  std::unique_ptr<NewCharPopup> dailyNewCharPopUp;
  // ctx.SharedPopup("needCoins"), looked up when needed; null until that popup exists.
  Popup* needCoinsPopup = nullptr;
  ui::Button* newcomerButton = nullptr;

  std::vector<std::unique_ptr<CharListItem>> charListItems;
  std::vector<std::unique_ptr<CharListItem>> dailyCharListItems;
  int scrollIndex = 0;
  int scrollType = 0;

 private:
  void Build();
  void BuildTopBar();
  void BuildNormalLayout();
  void BuildFeaturedLayout();
  void BuildPopups();
  ui::ScrollView& BuildList(ui::Node& parent, std::string name, ui::Vec2 position, ui::Vec2 size,
                            ui::Node*& container);
  void ScrollToRow(const std::vector<std::unique_ptr<CharListItem>>& rows, ui::ScrollView* view);
  // Selects the avatar's background, if it names one of the catalog.
  void SelectBackgroundOf(const catalog::CharInfo& info);
  void RefreshRows();
  UIScreenController* Screens() const;
  bool Featured() const;

  GameContext& ctx_;
  float bottom_ = 1180;  // lowest y of the content, above the banner strip
  std::vector<ui::NodeHandle> popupNodes_;
};
