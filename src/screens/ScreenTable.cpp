// The table of screens and the set that builds one group of them.
#include "screens/ScreenTable.h"

#include <algorithm>
#include <array>

#include "look/GameContext.h"
#include "popups/YouWinPopup.h"
#include "ui/Node.h"
#include "ui/Tweener.h"
#include "ui/ViewShape.h"
#include "screens/GameScreenBuild.h"
#include "screens/MenuSettings.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"
#include "screens/UIScreenMode.h"
#include "screens/UIScreenModeDaily.h"
#include "screens/UIScreenModeDetail.h"
#include "screens/UIScreenPickChar.h"
#include "screens/UIScreenSetting.h"
#include "screens/UIScreenStats.h"
#include "screens/UIScreenTitle.h"

namespace {

// Has no general body: each screen in the table needs its own specialisation, and a row without
// one does not build.
template <ScreenId Id>
BuiltScreen Build(ScreenBuild& b, ui::Node& node);

// Takes the plain UIScreen pointer before the shared pointer is moved away. The pointer is for
// use, the shared pointer keeps the object alive.
template <class T>
BuiltScreen Own(std::shared_ptr<T> screen) {
  UIScreen* s = screen.get();
  return {s, std::move(screen)};
}

template <>
BuiltScreen Build<ScreenId::Title>(ScreenBuild& b, ui::Node& node) {
  // Without menu settings the title gets a default MenuSettings, so a set can be built with no
  // settings file behind it.
  auto title = std::make_shared<UIScreenTitle>(b.ctx, node, b.menuSettings ? *b.menuSettings : MenuSettings{},
                                               b.timedRewards, b.notice);
  title->codeEntry = b.codeEntry;
  return Own(std::move(title));
}
template <>
BuiltScreen Build<ScreenId::Mode>(ScreenBuild& b, ui::Node& node) {
  return Own(std::make_shared<UIScreenMode>(b.ctx, node));
}
template <>
BuiltScreen Build<ScreenId::ModeDetail>(ScreenBuild& b, ui::Node& node) {
  auto detail = std::make_shared<UIScreenModeDetail>(b.ctx, node, b.categoryUnlock, b.notice);
  detail->nameEntry = b.nameEntry;
  return Own(std::move(detail));
}
template <>
BuiltScreen Build<ScreenId::ModeDaily>(ScreenBuild& b, ui::Node& node) {
  return Own(std::make_shared<UIScreenModeDaily>(b.ctx, node, b.dailyRewards, b.dailyNewChar, b.notice,
                                                 b.menuSettings ? b.menuSettings->waitNextUI : MenuSettings{}.waitNextUI));
}
template <>
BuiltScreen Build<ScreenId::PickChar>(ScreenBuild& b, ui::Node& node) {
  return Own(std::make_shared<UIScreenPickChar>(b.ctx, node));
}
template <>
BuiltScreen Build<ScreenId::Game>(ScreenBuild& b, ui::Node& node) {
  // The game screen comes with its popups; they go before it, as GameScreenParts orders.
  std::shared_ptr<GameScreenParts> parts = BuildGameScreen(b.ctx, node, b.gameLook, b.playfield);
  // A shared result ends with the game's page, as the title's share does.
  const std::string link = b.menuSettings ? b.menuSettings->ShareLink() : MenuSettings{}.ShareLink();
  // Either result popup may be absent, so each is tested. The link is copied in once at build
  // time; it may be empty when there is no page to share.
  for (YouWinPopup* result : {parts->youWinPopup.get(), parts->sequentialYouWinPopup.get()})
    if (result) result->shareLink = link;
  // Read before parts is moved into the result. The owner here is the whole parts object rather
  // than the screen alone, so screen and popups live and end together.
  UIScreen* s = parts->screen.get();
  return {s, std::move(parts)};
}
template <>
BuiltScreen Build<ScreenId::Setting>(ScreenBuild& b, ui::Node& node) {
  return Own(std::make_shared<UIScreenSetting>(node, ScreenId::Title, &b.ctx));
}

template <>
BuiltScreen Build<ScreenId::Stats>(ScreenBuild& b, ui::Node& node) {
  return Own(std::make_shared<UIScreenStats>(b.ctx, node));
}

// Takes the id and the builder from one template argument, so a row cannot pair a screen with
// another screen's builder.
template <ScreenId Id>
constexpr ScreenRow Row(ScreenGroup group) {
  return {Id, group, &Build<Id>};
}

// Row order matters: a ScreenSet walks the table from the top, so this is the order in which
// screens are built, new nodes are added to the layer and screens are registered.
constexpr std::array kTable{
    Row<ScreenId::Title>(ScreenGroup::Menu),
    Row<ScreenId::Mode>(ScreenGroup::Menu),
    Row<ScreenId::ModeDetail>(ScreenGroup::Menu),
    Row<ScreenId::ModeDaily>(ScreenGroup::Menu),
    Row<ScreenId::Stats>(ScreenGroup::Menu),
    Row<ScreenId::PickChar>(ScreenGroup::Play),
    Row<ScreenId::Game>(ScreenGroup::Play),
    Row<ScreenId::Setting>(ScreenGroup::Play),
};

}  // namespace

std::span<const ScreenRow> ScreenTable() { return kTable; }

// Installs a callback on the node that places it again for each shape. It captures the node and
// the tweener by reference, so both must be alive whenever it runs.
void ArrangeScreenNode(ui::Node& node, ui::Tweener& tweener) {
  // Portrait: the whole view. Landscape: the portrait layout as a column in the middle, the
  // scenery across the whole width. A screen off to the side waits a whole view away.
  ui::ShapeLayout::On(node).OnShape([&node, &tweener](ui::Arrangement a, ui::Vec2 view) {
    // A slide under way was measured in the old view's widths: it ends now, where it was
    // going, and the screen is then placed for the new view.
    tweener.Complete(node, ui::TweenProperty::PositionX);
    // Read after the slide has been completed, so it is the resting position, and before the new
    // placement is applied, which may change it.
    const float x = node.AnchoredPosition().x;
    (a == ui::Arrangement::Landscape ? ui::Placement::Column(ui::kPortraitReference.x) : ui::Placement::Stretch())
        .ApplyTo(node);
    // Only the side is kept, not the distance. A screen parked at -1080 in a view 1080 wide moves
    // to -1920 when the view becomes 1920 wide; kept at -1080 it could reach into the wider view.
    // A screen at 0 is the one in place and is left there.
    if (x != 0) node.SetAnchoredX(x > 0 ? view.x : -view.x);
  });
}

// Builds the rows of one group in table order. Registration needs both the flag and a screen
// controller in the context; if either is lacking, the screens are built but not listed.
ScreenSet::ScreenSet(ScreenGroup group, ScreenBuild build, bool registerScreens) : ctx_(build.ctx) {
  UIScreenController* controller = registerScreens ? ctx_.screenController : nullptr;
  for (const ScreenRow& row : ScreenTable()) {
    if (row.group != group) continue;
    ui::Node* node = ctx_.screenLayer.Find(Name(row.id));
    // A node already in the layer under the screen's name is reused with the layout it has. Only a
    // node created here is stretched and given the shape callback.
    if (!node) {
      node = &ctx_.screenLayer.CreateChild(Name(row.id));
      node->Stretch();
      ArrangeScreenNode(*node, ctx_.tweener);
    }
    entries_.push_back({row.id, row.build(build, *node), node->Handle()});
    if (controller) {
      auto& list = controller->uiScreens;
      UIScreen* s = entries_.back().built.screen;
      // The list holds plain pointers and may already contain this screen, so it is added only
      // once.
      if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
    }
  }
  // Remembered so that the destructor touches the controller's list only if this set added to it.
  registered_ = controller != nullptr;
}

// The controller holds plain pointers, so they are taken out of its list, and current and last are
// cleared, before the screens are destroyed. Entries then go from the back, the last built first.
// The nodes are not destroyed here; the owner of the set can do that through Nodes().
ScreenSet::~ScreenSet() {
  if (registered_ && ctx_.screenController) {
    UIScreenController& sc = *ctx_.screenController;
    // A copy of the pointers, which the tests below compare against while the controller's own
    // list shrinks.
    const auto mine = Screens();
    auto isMine = [&](UIScreen* s) { return std::find(mine.begin(), mine.end(), s) != mine.end(); };
    std::erase_if(sc.uiScreens, isMine);
    if (isMine(sc.currentUIScreen)) sc.currentUIScreen = nullptr;
    if (isMine(sc.lastUIScreen)) sc.lastUIScreen = nullptr;
  }
  while (!entries_.empty()) entries_.pop_back();
}

// Returns null for a screen that belongs to the other group, since only this group's rows have
// entries.
UIScreen* ScreenSet::Find(ScreenId id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return e.built.screen;
  return nullptr;
}

std::vector<UIScreen*> ScreenSet::Screens() const {
  std::vector<UIScreen*> out;
  for (const Entry& e : entries_) out.push_back(e.built.screen);
  return out;
}

// Includes reused nodes as well as created ones, so a caller that destroys them all also removes
// nodes that were there before the set.
std::vector<ui::NodeHandle> ScreenSet::Nodes() const {
  std::vector<ui::NodeHandle> out;
  for (const Entry& e : entries_) out.push_back(e.node);
  return out;
}
