#include <gtest/gtest.h>

#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace ui {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}

// A 400 x 200 parent whose top-left sits at (100, 50) of a 720 x 1280 root.
struct Tree {
  Node root{"root"};
  Node* parent;
  Tree() {
    root.Place({0, 0}, {0, 0}, {720, 1280});
    parent = &root.CreateChild("parent");
    parent->Place({0, 0}, {100, 50}, {400, 200});
  }
};

TEST(NodeLayout, AnchorsPivotPositionAndSize) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"top-left pivot at top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 70, 50, 50}},
      {"bottom-right corner, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 10}, {465, 235, 30, 10}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
      {"stretched across, fixed height at top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {100, 58, 400, 30}},
      {"offset pivot moves the rectangle, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {60, 20}, {300, 130, 60, 20}},
  };
  for (const Case& c : cases) {
    Tree t;
    Node& n = t.parent->CreateChild("n");
    n.SetAnchors(c.anchorMin, c.anchorMax);
    n.SetPivot(c.pivot);
    n.SetAnchoredPosition(c.position);
    n.SetSizeDelta(c.sizeDelta);
    SCOPED_TRACE(c.what);
    ExpectRect(n.WorldRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
  }
}

TEST(NodeLayout, OffsetsStretchAndSizeKeepAnchors) {
  Tree t;
  Node& n = t.parent->CreateChild("n");
  n.Stretch({10, 20, 30, 40});
  ExpectRect(n.WorldRect(), 110, 70, 360, 140);
  EXPECT_EQ(n.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(n.OffsetMax(), (Vec2{-30, -40}));
  // Growing the parent keeps the margins.
  t.parent->SetSizeDelta({600, 300});
  ExpectRect(n.WorldRect(), 110, 70, 560, 240);
  // A size on one axis keeps the anchors: stretched width becomes a negative delta.
  n.SetSizeAxis(0, 100);
  EXPECT_FLOAT_EQ(n.LocalRect().w, 100);
  EXPECT_FLOAT_EQ(n.SizeDelta().x, -500);
}

TEST(NodeLayout, ScaleAndRotationActAboutThePivotAndCarryToChildren) {
  Tree t;
  Node& n = t.parent->CreateChild("n");
  n.Place({0, 0}, {100, 100}, {100, 50});
  n.SetPivot({0.5f, 0.5f});  // pivot now at the rectangle's centre, (200, 150) on screen
  n.SetScale(2);
  ExpectRect(n.WorldRect(), 100, 100, 200, 100);
  Node& child = n.CreateChild("c");
  child.Place({0, 0}, {0, 0}, {10, 10});
  // The child's top-left is the parent's scaled top-left; its size doubles too.
  ExpectRect(child.WorldRect(), 100, 100, 20, 20);

  n.SetScale(1);
  n.SetRotation(90);  // clockwise on screen
  ExpectRect(n.WorldRect(), 175, 100, 50, 100);
  // A point near the unturned right end is outside the turned rectangle; one above the centre is inside.
  EXPECT_FALSE(n.ContainsWorldPoint({245, 150}));
  EXPECT_TRUE(n.ContainsWorldPoint({200, 110}));
  // The turned parent carries its child: the child's top-left corner went to the top-right.
  const Vec2 corner = child.LocalToWorld(child.LocalRect().Min());
  EXPECT_NEAR(corner.x, 225, 1e-3f);
  EXPECT_NEAR(corner.y, 100, 1e-3f);
}

TEST(NodeLayout, CachedRectsFollowChangesAbove) {
  Tree t;
  Node& a = t.parent->CreateChild("a");
  a.Place({0, 0}, {0, 0}, {10, 10});
  Node& b = a.CreateChild("b");
  b.Place({0, 0}, {5, 5}, {1, 1});
  ExpectRect(b.WorldRect(), 105, 55, 1, 1);
  t.parent->SetAnchoredPosition({0, 0});
  ExpectRect(b.WorldRect(), 5, 5, 1, 1);
  // Reading a child first, then moving the grandparent again.
  t.parent->SetScale(2);
  ExpectRect(b.WorldRect(), 10, 10, 2, 2);
}

TEST(NodeLayout, SetParentKeepsLocalValuesOrWorldPlacement) {
  Tree t;
  Node& other = t.root.CreateChild("other");
  other.Place({0, 0}, {300, 400}, {100, 100});
  other.SetScale(2);
  Node& n = t.parent->CreateChild("n");
  n.Place({0, 0}, {20, 30}, {10, 10});

  ASSERT_TRUE(n.SetParent(other, true));
  ExpectRect(n.WorldRect(), 120, 80, 10, 10);
  EXPECT_NEAR(n.Scale().x, 0.5f, 1e-5f);

  Node& m = t.parent->CreateChild("m");
  m.Place({0, 0}, {20, 30}, {10, 10});
  ASSERT_TRUE(m.SetParent(other));
  EXPECT_EQ(m.AnchoredPosition(), (Vec2{20, 30}));
  ExpectRect(m.WorldRect(), 340, 460, 20, 20);

  Log::Capture cap;
  EXPECT_FALSE(t.parent->SetParent(*t.parent));
  EXPECT_FALSE(t.root.SetParent(other));  // a root has no owner to move it from
  EXPECT_FALSE(other.SetParent(*other.Child(0)));  // into its own subtree
}

TEST(NodeTree, NamesPathsAndSiblingOrder) {
  Node root("root");
  Node& screen = root.CreateChild("title");
  Node& a = screen.CreateChild("a");
  screen.CreateChild("b");
  Node& c = screen.CreateChild("c");
  Node& deep = c.CreateChild("label");
  EXPECT_EQ(deep.Path(), "title/c/label");
  EXPECT_EQ(root.Path(), "");
  EXPECT_EQ(root.FindPath("title/c/label"), &deep);
  EXPECT_EQ(root.FindPath("/title//c/"), &c);
  EXPECT_EQ(root.FindPath("title/x"), nullptr);
  EXPECT_EQ(root.FindDescendant("label"), &deep);
  EXPECT_EQ(screen.Find("b")->SiblingIndex(), 1);

  a.SetAsLastSibling();
  EXPECT_EQ(screen.Child(2), &a);
  a.SetAsFirstSibling();
  EXPECT_EQ(screen.Child(0), &a);
  c.SetSiblingIndex(1);
  EXPECT_EQ(screen.Child(0)->Name() + screen.Child(1)->Name() + screen.Child(2)->Name(), "acb");
}

// Counts the enable and disable calls it gets.
struct Probe : ComponentOf<Probe> {
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST(NodeTree, ActiveInHierarchyAndEnableCallbacks) {
  Node root("root");
  Node& a = root.CreateChild("a");
  Node& b = a.CreateChild("b");
  Probe& p = b.Add<Probe>();
  EXPECT_EQ(p.enables, 1);  // attached to an active node

  a.SetActive(false);
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_EQ(p.disables, 1);
  b.SetActive(false);  // already off in the hierarchy: no second call
  a.SetActive(true);
  EXPECT_EQ(p.enables, 1);
  b.SetActive(true);
  EXPECT_EQ(p.enables, 2);

  // Moving under an inactive parent switches it off.
  Node& off = root.CreateChild("off");
  off.SetActive(false);
  b.SetParent(off);
  EXPECT_EQ(p.disables, 2);
}

TEST(NodeTree, DestroyIsDeferredAndHandlesGoNull) {
  Node root("root");
  Node& a = root.CreateChild("a");
  Node& b = a.CreateChild("b");
  const NodeHandle ha = a.Handle(), hb = b.Handle();
  a.Destroy();
  EXPECT_TRUE(ha);  // still there, but switched off
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(a.IsDestroyPending());
  root.FlushDestroyed();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(NodeTree, DestroyFromInsideOwnClickIsSafe) {
  Node root("root");
  Node& btn = root.CreateChild("btn");
  Button& b = btn.Add<Button>();
  int clicks = 0;
  b.onClick.Add([&] {
    btn.Destroy();
    ++clicks;  // the listener still runs to its end
  });
  b.onClick.Add([&] { ++clicks; });
  b.Click();
  EXPECT_EQ(clicks, 2);
  root.FlushDestroyed();
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(NodeTree, ComponentsByTypeIncludingOwnKinds) {
  Node n("n");
  EXPECT_EQ(n.Get<Image>(), nullptr);
  Image& img = n.Add<Image>(Color::Black());
  Text& txt = n.Add<Text>("hi");
  Probe& probe = n.Add<Probe>();
  EXPECT_EQ(n.Get<Image>(), &img);
  EXPECT_EQ(n.Get<Text>(), &txt);
  EXPECT_EQ(n.Get<Probe>(), &probe);
  Node& child = n.CreateChild("c");
  EXPECT_EQ(child.GetInParents<Text>(), &txt);
  EXPECT_TRUE(n.Remove<Image>());
  EXPECT_EQ(n.Get<Image>(), nullptr);
  EXPECT_EQ(probe.disables, 0);
  EXPECT_TRUE(n.Remove<Probe>());
}

TEST(NodeTree, CloneCopiesSubtreeAndPointsInnerHandlesAtTheCopy) {
  Node root("root");
  Node& row = root.CreateChild("row");
  row.Place({0, 0}, {5, 6}, {70, 80});
  Node& check = row.CreateChild("check");
  Toggle& toggle = row.Add<Toggle>();
  toggle.graphic = check.Handle();
  int changes = 0;
  toggle.onValueChanged.Add([&](bool) { ++changes; });
  row.CreateChild("label").Add<Text>("Animals");

  std::unique_ptr<Node> copy = row.Clone();
  Node& placed = root.AddChild(std::move(copy));
  EXPECT_EQ(placed.Name(), "row");
  EXPECT_EQ(placed.AnchoredPosition(), (Vec2{5, 6}));
  EXPECT_EQ(placed.FindPath("label")->Get<Text>()->text, "Animals");
  Toggle* t2 = placed.Get<Toggle>();
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->graphic.Get(), placed.Find("check"));
  // The copy has its own listeners (none); the original keeps its own.
  t2->SetIsOn(true);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(placed.Find("check")->ActiveSelf());
  toggle.SetIsOn(true);
  EXPECT_EQ(changes, 1);
  EXPECT_NE(placed.Id(), row.Id());
}

}  // namespace
}  // namespace ui
