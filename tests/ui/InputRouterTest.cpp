#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/PointerHandlers.h"
#include "ui/ScrollView.h"
#include "ui/Stage.h"
#include "ui/Text.h"

namespace ui {
namespace {

struct RouterFixture : ::testing::Test {
  Stage stage;
  std::vector<std::string> clicks;

  // A button with an image at (x, y, w, h) of its parent, recording its clicks by name.
  Node& AddButton(Node& parent, const std::string& name, Rect r) {
    Node& n = parent.CreateChild(name);
    n.Place({0, 0}, {r.x, r.y}, {r.w, r.h});
    n.Add<Image>(Color::White());
    n.Add<Button>().onClick.Add([this, name] { clicks.push_back(name); });
    return n;
  }
  void Tap(Vec2 p) {
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
  }
};

TEST_F(RouterFixture, TheTopmostTargetTakesTheClick) {
  Node& a = AddButton(stage.Root(), "a", {0, 0, 200, 200});
  AddButton(stage.Root(), "b", {100, 100, 200, 200});   // drawn after a: on top
  AddButton(a, "a_child", {150, 0, 50, 50});            // a child lies above its parent
  Tap({150, 150});
  Tap({160, 10});
  Tap({10, 10});
  Tap({500, 500});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a_child", "a"}));
}

TEST_F(RouterFixture, LabelsPassTheirHitUpToTheButton) {
  Node& btn = AddButton(stage.Root(), "play", {0, 0, 300, 100});
  Node& label = btn.CreateChild("label");
  label.Stretch();
  Text& t = label.Add<Text>("PLAY");
  Tap({150, 50});
  t.raycastTarget = true;  // now the label is what is hit; the button above it still takes it
  EXPECT_EQ(stage.Input().HitTest({150, 50}), &label);
  Tap({150, 50});
  EXPECT_EQ(clicks, (std::vector<std::string>{"play", "play"}));
}

TEST_F(RouterFixture, CanvasGroupsLetThroughOrSwallow) {
  AddButton(stage.Root(), "under", {0, 0, 400, 400});
  Node& popup = stage.Root().CreateChild("popup");
  popup.Stretch();
  popup.Add<Image>(Color::Clear());  // the dim sheet that blocks what lies beneath
  CanvasGroup& g = popup.Add<CanvasGroup>();
  AddButton(popup, "ok", {0, 0, 100, 100});

  Tap({50, 50});
  Tap({200, 200});  // on the sheet: blocked, nothing reacts
  g.interactable = false;
  Tap({50, 50});  // swallowed: neither ok nor the button beneath
  g.blocksRaycasts = false;
  Tap({50, 50});  // the popup is transparent to the pointer now
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "under"}));
}

TEST_F(RouterFixture, DisabledButtonTakesTheClickButDoesNothing) {
  Node& panel = stage.Root().CreateChild("panel");
  panel.Stretch();
  panel.Add<Image>(Color::White());
  int panelClicks = 0;
  panel.Add<PointerHandlers>().onPointerClick = [&](const PointerEvent&) { ++panelClicks; };
  Node& btn = AddButton(panel, "btn", {0, 0, 100, 100});
  btn.Get<Button>()->interactable = false;
  Tap({50, 50});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(panelClicks, 0);
}

TEST_F(RouterFixture, ClickVersusDragDependsOnTheThreshold) {
  struct Case {
    int threshold;
    float move;
    bool dragHandler;
    bool clicked;
  };
  const Case cases[] = {
      {10, 9, true, true},     // below the threshold: still a click
      {10, 10, true, false},   // at the threshold the press becomes a drag
      {62, 61, true, true},    // a 0.5 cm threshold at 320 dpi
      {62, 62, true, false},
      {10, 50, false, true},   // nobody takes drags: moving on the same node still clicks
  };
  for (const Case& c : cases) {
    Stage s;
    s.Input().SetDragThreshold(c.threshold);
    Node& n = s.Root().CreateChild("n");
    n.Place({0, 0}, {0, 0}, {400, 400});
    n.Add<Image>();
    auto& h = n.Add<PointerHandlers>();
    int clicked = 0, drags = 0;
    h.onPointerClick = [&](const PointerEvent&) { ++clicked; };
    if (c.dragHandler) h.onDrag = [&](const PointerEvent&) { ++drags; };
    s.Input().PointerDown({100, 100});
    s.Input().PointerMove({100 + c.move, 100});
    s.Input().PointerUp({100 + c.move, 100});
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " move " << c.move);
    EXPECT_EQ(clicked, c.clicked ? 1 : 0);
    EXPECT_EQ(drags > 0, c.dragHandler && !c.clicked);
  }
}

TEST_F(RouterFixture, ReleasingOverAnotherNodeIsNoClick) {
  AddButton(stage.Root(), "a", {0, 0, 100, 100});
  AddButton(stage.Root(), "b", {200, 0, 100, 100});
  stage.Input().PointerDown({50, 50});
  stage.Input().PointerUp({250, 50});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(RouterFixture, HandlersSeeDownDragAndUpInOrder) {
  Node& grid = stage.Root().CreateChild("grid");
  grid.Place({0, 0}, {0, 0}, {600, 600});
  grid.Add<Image>();
  auto& h = grid.Add<PointerHandlers>();
  std::vector<std::string> seen;
  h.onPointerDown = [&](const PointerEvent& e) { seen.push_back("down " + std::to_string(int(e.position.x))); };
  h.onBeginDrag = [&](const PointerEvent& e) { seen.push_back("begin " + std::to_string(int(e.pressPosition.x))); };
  h.onDrag = [&](const PointerEvent& e) { seen.push_back("drag " + std::to_string(int(e.position.x))); };
  h.onPointerUp = [&](const PointerEvent&) { seen.push_back("up"); };
  h.onEndDrag = [&](const PointerEvent&) { seen.push_back("end"); };
  h.onPointerClick = [&](const PointerEvent&) { seen.push_back("click"); };
  stage.Input().PointerDown({10, 10});
  stage.Input().PointerMove({15, 10});  // within the default threshold of 10
  stage.Input().PointerMove({40, 10});
  stage.Input().PointerMove({60, 10});
  stage.Input().PointerUp({60, 10});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 10", "begin 10", "drag 40", "drag 60", "up", "end"}));
}

TEST_F(RouterFixture, DragOnAButtonScrollsTheScrollViewAroundIt) {
  Node& view = stage.Root().CreateChild("list");
  view.Place({0, 0}, {0, 100}, {400, 500});
  view.Add<Image>(Color::White());
  ScrollView& sv = view.Add<ScrollView>();
  Node& content = view.CreateChild("content");
  content.Place({0, 0}, {0, 0}, {400, 1500});
  sv.content = content.Handle();
  Node& row = AddButton(content, "row0", {0, 0, 400, 100});
  stage.Update(0.016f);

  stage.Input().PointerDown({200, 150});
  EXPECT_TRUE(row.Get<Button>()->IsPressed());
  stage.Input().PointerMove({200, 120});  // past the threshold: the drag begins here
  stage.Input().PointerMove({200, 50});
  EXPECT_FALSE(row.Get<Button>()->IsPressed());  // the button let go when the drag began
  EXPECT_TRUE(sv.IsDragging());
  // The content follows the pointer from where the drag began, so it does not jump by the threshold.
  EXPECT_NEAR(content.AnchoredPosition().y, -70, 1e-3f);
  stage.Input().PointerUp({200, 50});
  EXPECT_TRUE(clicks.empty());

  // Dragging down at the top stays clamped.
  content.SetAnchoredPosition({0, 0});
  stage.Input().PointerDown({200, 150});
  stage.Input().PointerMove({200, 400});
  stage.Input().PointerUp({200, 400});
  EXPECT_EQ(content.AnchoredPosition().y, 0);
}

TEST_F(RouterFixture, ClippedContentIsNotHitOutsideItsViewport) {
  Node& view = stage.Root().CreateChild("view");
  view.Place({0, 0}, {0, 0}, {400, 200});
  view.Add<ScrollView>();
  stage.Update(0);  // the scroll view makes its viewport clip
  AddButton(view, "below", {0, 300, 400, 100});
  Tap({200, 350});
  EXPECT_TRUE(clicks.empty());
  view.SetSizeDelta({400, 500});
  Tap({200, 350});
  EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
}

TEST_F(RouterFixture, ANodeDestroyedDuringAPressIsLeftAlone) {
  Node& a = AddButton(stage.Root(), "a", {0, 0, 100, 100});
  auto& h = a.Add<PointerHandlers>();
  int ends = 0;
  h.onDrag = [](const PointerEvent&) {};
  h.onEndDrag = [&](const PointerEvent&) { ++ends; };
  stage.Input().PointerDown({50, 50});
  stage.Input().PointerMove({90, 90});
  a.Destroy();
  stage.Update(0);
  stage.Input().PointerMove({95, 95});
  stage.Input().PointerUp({95, 95});
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(stage.Input().IsPressed());
}

TEST_F(RouterFixture, HoverHighlightsAndPressShowsThePressedTint) {
  Node& btn = AddButton(stage.Root(), "btn", {0, 0, 100, 100});
  Button& b = *btn.Get<Button>();
  Image& img = *btn.Get<Image>();
  stage.Update(0);
  EXPECT_EQ(img.tint, b.normalColor);
  stage.Input().PointerMove({50, 50});
  EXPECT_EQ(img.tint, b.highlightedColor);
  stage.Input().PointerDown({50, 50});
  EXPECT_EQ(img.tint, b.pressedColor);
  stage.Input().PointerUp({50, 50});
  stage.Input().PointerMove({300, 300});
  EXPECT_EQ(img.tint, b.normalColor);
  b.interactable = false;
  stage.Update(0);
  EXPECT_EQ(img.tint, b.disabledColor);
}

}  // namespace
}  // namespace ui
