#pragma once
// Every full screen in one table: its id, its class (ScreenClass) and its place in the
// construction order, which a ScreenSet also runs backwards to destroy them. Adding a
// screen: an id in look/ScreenId.h, a ScreenClass line and a row here, and its Build
// in ScreenTable.cpp.
#include <memory>
#include <span>
#include <vector>

#include "look/ScreenId.h"
#include "ui/NodeHandle.h"

struct GameContext;
struct GameScreenSettings;
struct MenuSettings;
struct PlayfieldSettings;
class CategoryUnlockPopup;
class DailyRewards;
class NewCharPopup;
class NoticePopup;
class TextEntryPopup;
class TimedRewards;
class UIScreen;
class UIScreenGame;
class UIScreenMode;
class UIScreenModeDaily;
class UIScreenModeDetail;
class UIScreenPickChar;
class UIScreenSetting;
class UIScreenTitle;
namespace ui {
class Node;
class Tweener;
}

template <ScreenId>
struct ScreenClass;
template <> struct ScreenClass<ScreenId::Title> { using type = UIScreenTitle; };
template <> struct ScreenClass<ScreenId::Mode> { using type = UIScreenMode; };
template <> struct ScreenClass<ScreenId::ModeDetail> { using type = UIScreenModeDetail; };
template <> struct ScreenClass<ScreenId::ModeDaily> { using type = UIScreenModeDaily; };
template <> struct ScreenClass<ScreenId::PickChar> { using type = UIScreenPickChar; };
template <> struct ScreenClass<ScreenId::Game> { using type = UIScreenGame; };
template <> struct ScreenClass<ScreenId::Setting> { using type = UIScreenSetting; };

// Which part of the game builds the screen: the menus (MenuScreens, testable alone) or
// the rest (GameScreens).
enum class ScreenGroup { Menu, Play };

// What the screens are built with; each group fills its own fields.
struct ScreenBuild {
  GameContext& ctx;
  // Menu
  const MenuSettings* menuSettings = nullptr;
  TimedRewards* timedRewards = nullptr;
  DailyRewards* dailyRewards = nullptr;
  NoticePopup* notice = nullptr;
  CategoryUnlockPopup* categoryUnlock = nullptr;
  NewCharPopup* dailyNewChar = nullptr;
  TextEntryPopup* codeEntry = nullptr;  // the title's "Enter a code"
  TextEntryPopup* nameEntry = nullptr;  // naming an own word list
  // Play (null: defaults)
  const GameScreenSettings* gameLook = nullptr;
  const PlayfieldSettings* playfield = nullptr;
};

// A built screen and what owns it (the screen itself, or the game screen's parts with
// its popups).
struct BuiltScreen {
  UIScreen* screen = nullptr;
  std::shared_ptr<void> owner;
};

struct ScreenRow {
  ScreenId id;
  ScreenGroup group;
  BuiltScreen (*build)(ScreenBuild& build, ui::Node& node);
};

// The rows in construction order.
std::span<const ScreenRow> ScreenTable();
// A screen's node takes the view's shape: the whole view, or in landscape a column (which a
// menu may widen, look/WideMenu.h); a slide under way when the shape changes ends first.
void ArrangeScreenNode(ui::Node& node, ui::Tweener& tweener);

// The screens of one group, built in table order on the children of ctx.screenLayer
// named after their ids, registered with ctx.screenController (when asked), and
// destroyed in reverse order.
class ScreenSet {
 public:
  ScreenSet(ScreenGroup group, ScreenBuild build, bool registerScreens);
  ~ScreenSet();
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  template <ScreenId Id>
  typename ScreenClass<Id>::type& Get() const {
    return static_cast<typename ScreenClass<Id>::type&>(*Find(Id));
  }
  UIScreen* Find(ScreenId id) const;
  // In table order.
  std::vector<UIScreen*> Screens() const;
  // Their nodes, for an owner that takes them out of the tree when it goes.
  std::vector<ui::NodeHandle> Nodes() const;

 private:
  struct Entry {
    ScreenId id;
    BuiltScreen built;
    ui::NodeHandle node;
  };
  GameContext& ctx_;
  std::vector<Entry> entries_;
  bool registered_ = false;
};
