/*
 * Checks how grids, self-sizing texts and scroll views arrange their nodes, against numbers worked
 * out by hand. The first two grid tests build a bare node tree and call Apply themselves; the
 * others use a Stage, whose Update(0) runs layout without moving time on. In the grid and text
 * tests the settings come first and the rectangles are read after that call. The scroll tests
 * share a fixture whose content is taller than its view, and move it by normalized position,
 * pointer, wheel and tween.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/TextMeasurer.h"
#include "ui/Tweener.h"

namespace ui {
namespace {

// Top-left corners of the children in the grid's own frame, relative to its top-left.
std::vector<Vec2> Corners(const Node& grid) {
  std::vector<Vec2> out;
  // Subtracting the grid's own corner keeps the results independent of where the grid lies.
  // Inactive children are left out, so the list can be shorter than ChildCount.
  const Vec2 origin = grid.LocalRect().Min();
  for (size_t i = 0; i < grid.ChildCount(); ++i)
    if (grid.Child(i)->ActiveSelf()) out.push_back(grid.Child(i)->LocalRect().Min() - origin);
  return out;
}

// Makes the nodes only; the caller adds the GridLayout and sets it up before the cells are placed.
Node& MakeGrid(Node& root, Vec2 size, int children) {
  Node& g = root.CreateChild("grid");
  g.Place({0, 0}, {0, 0}, size);
  for (int i = 0; i < children; ++i) g.CreateChild("cell");
  return g;
}

// The start corner decides where filling begins within the block, not where the block sits. Three
// columns with two gaps are 34 px wide, so from the top-right the first cell is at x = 24; two
// rows are 22 px high, so from the bottom-left it is at y = 12. Flexible has room for 8 columns (8
// * 10 + 7 * 2 = 94), so all five cells share one row.
TEST(GridLayout, CornersAxesAndFixedCounts) {
  struct Case {
    const char* what;
    Corner corner;
    StartAxis axis;
    GridConstraint constraint;
    int count;
    std::vector<Vec2> expected;
  };
  // Five 10 x 10 cells with 2 px gaps in a 100 x 100 rectangle.
  const Case cases[] = {
      {"rows from the top-left", Corner::UpperLeft, StartAxis::Horizontal, GridConstraint::FixedColumnCount, 3,
       {{0, 0}, {12, 0}, {24, 0}, {0, 12}, {12, 12}}},
      {"columns first", Corner::UpperLeft, StartAxis::Vertical, GridConstraint::FixedRowCount, 2,
       {{0, 0}, {0, 12}, {12, 0}, {12, 12}, {24, 0}}},
      {"from the top-right", Corner::UpperRight, StartAxis::Horizontal, GridConstraint::FixedColumnCount, 3,
       {{24, 0}, {12, 0}, {0, 0}, {24, 12}, {12, 12}}},
      {"from the bottom-left", Corner::LowerLeft, StartAxis::Horizontal, GridConstraint::FixedColumnCount, 3,
       {{0, 12}, {12, 12}, {24, 12}, {0, 0}, {12, 0}}},
      {"flexible fills the width", Corner::UpperLeft, StartAxis::Horizontal, GridConstraint::Flexible, 0,
       {{0, 0}, {12, 0}, {24, 0}, {36, 0}, {48, 0}}},
  };
  for (const Case& c : cases) {
    Node root("root");
    Node& g = MakeGrid(root, {100, 100}, 5);
    GridLayout& gl = g.Add<GridLayout>();
    gl.cellSize = {10, 10};
    gl.spacing = {2, 2};
    gl.startCorner = c.corner;
    gl.startAxis = c.axis;
    gl.constraint = c.constraint;
    gl.constraintCount = c.count;
    gl.Apply();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Corners(g), c.expected);
  }
}

TEST(GridLayout, CentredBlockWithPaddingAndCellPivots) {
  // A 10 x 10 board of 54.6 cells with 6 gaps in a 600 x 600 area: the block fills it.
  Node root("root");
  Node& g = MakeGrid(root, {600, 600}, 100);
  GridLayout& gl = g.Add<GridLayout>();
  gl.cellSize = {54.6f, 54.6f};
  gl.spacing = {6, 6};
  gl.childAlignment = Alignment::MiddleCenter;
  gl.constraint = GridConstraint::FixedColumnCount;
  gl.constraintCount = 10;
  gl.Apply();
  const Node& last = *g.Child(99);
  const Vec2 origin = g.LocalRect().Min();
  // 10 * 54.6 + 9 * 6 = 600, so centring has no slack to share out and the last cell must end at
  // the far corner. The tolerance takes up the float error of 54.6.
  EXPECT_NEAR(last.LocalRect().Right() - origin.x, 600, 1e-2f);
  EXPECT_NEAR(last.LocalRect().Bottom() - origin.y, 600, 1e-2f);
  // Cells keep their own pivot: a centred pivot sits at the cell centre.
  EXPECT_EQ(last.Pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(last.LocalPivot().x - origin.x, 600 - 27.3f, 1e-2f);

  // A 3 x 2 block centred with padding in a 100 x 100 rectangle.
  Node root2("root");
  Node& small = MakeGrid(root2, {100, 100}, 5);
  GridLayout& sl = small.Add<GridLayout>();
  sl.cellSize = {20, 20};
  sl.padding = {.left = 10};
  sl.childAlignment = Alignment::MiddleCenter;
  sl.constraint = GridConstraint::FixedColumnCount;
  sl.constraintCount = 3;
  small.Child(1)->SetActive(false);  // inactive children take no cell
  sl.Apply();
  // The left padding leaves 90 px for three 20 px columns, so x starts at 10 + (90 - 60) / 2 = 25;
  // two rows start at (100 - 40) / 2 = 30. The fourth active cell stays at the block's left edge,
  // as a short row is not centred by itself.
  EXPECT_EQ(Corners(small), (std::vector<Vec2>{{25, 30}, {45, 30}, {65, 30}, {25, 50}}));
}

TEST(GridLayout, FitsItsOwnHeightToTheRowsDuringLayout) {
  Stage stage;
  Node& list = stage.Root().CreateChild("content");
  // The anchors span the parent's width but meet at its top, so the height is the size delta
  // alone, which starts at 0. With the pivot on the top edge the list grows downwards.
  list.SetAnchors({0, 0}, {1, 0});
  list.SetPivot({0.5f, 0});
  list.SetSizeDelta({0, 0});
  GridLayout& gl = list.Add<GridLayout>();
  gl.cellSize = {720, 150};
  gl.spacing = {0, 10};
  gl.padding = {.top = 20, .bottom = 20};
  gl.constraint = GridConstraint::FixedColumnCount;
  gl.constraintCount = 1;
  gl.fitHeight = true;
  for (int i = 0; i < 7; ++i) list.CreateChild("row");
  stage.Update(0);
  EXPECT_FLOAT_EQ(list.LocalRect().h, 20 + 7 * 150 + 6 * 10 + 20);
  EXPECT_FLOAT_EQ(list.Child(6)->LocalRect().y, 20 + 6 * 160);
}

TEST(TextLayout, FitsContentAndShrinksToFit) {
  Stage stage;
  Node& label = stage.Root().CreateChild("label");
  label.Place({0, 0}, {0, 0}, {10, 10});
  Text& t = label.Add<Text>("HELLO");
  t.fontSize = 40;
  t.fitWidth = t.fitHeight = true;
  stage.Update(0);
  const Vec2 need = ApproxTextMeasurer().MeasureText("HELLO", t.Style(), 0);
  EXPECT_FLOAT_EQ(label.LocalRect().w, std::ceil(need.x));
  EXPECT_FLOAT_EQ(label.LocalRect().h, std::ceil(need.y));
  // Assigning the text is enough: the next Update measures it again.
  t.text = "HELLO WORLD";
  stage.Update(0);
  EXPECT_GT(label.LocalRect().w, std::ceil(need.x));

  Node& title = stage.Root().CreateChild("title");
  title.Place({0, 0}, {0, 0}, {220, 60});
  Text& tt = title.Add<Text>("CATEGORIES");  // 10 letters: fits at 40 only below 40 px
  // At 60 the word would need 10 * 0.55 * 60 = 330 px, more than the 220 there are.
  tt.fontSize = 60;
  tt.autoSize = true;
  stage.Update(0);
  EXPECT_FLOAT_EQ(tt.EffectiveFontSize(), 40);  // 10 * 0.55 * 40 = 220
  EXPECT_FLOAT_EQ(tt.Style().size, 40);
}

// A view 500 px high over content 1500 px high, which leaves 1000 px of travel. Members are
// initialised in the order they are declared, so stage must stay first: the references below it
// point into its tree.
struct ScrollFixture : ::testing::Test {
  Stage stage;
  Node& view = stage.Root().CreateChild("list");
  Node& content = view.CreateChild("content");
  ScrollView& sv = view.Add<ScrollView>();
  std::vector<Vec2> changes;
  ScrollFixture() {
    view.Place({0, 0}, {0, 100}, {400, 500});
    view.Add<Image>();
    content.SetAnchors({0, 0}, {1, 0});
    content.SetPivot({0.5f, 0});
    content.SetSizeDelta({0, 1500});
    sv.content = content.Handle();
    sv.onValueChanged.Add([this](Vec2 v) { changes.push_back(v); });
    // Lays the tree out once, so each test starts with the content at rest at the top.
    stage.Update(0);
  }
};

// The vertical offset is -(1 - n) * 1000 for a normalized position n, so 0.25 gives -750.
TEST_F(ScrollFixture, NormalizedPositionOneIsTheTopAndZeroTheBottom) {
  EXPECT_FLOAT_EQ(sv.NormalizedPosition().y, 1);
  sv.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -1000);
  sv.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -750);
  EXPECT_NEAR(sv.NormalizedPosition().y, 0.25f, 1e-5f);
  sv.SetVerticalNormalizedPosition(7);  // clamped
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
  // One notification for each of the three calls; the layout in the fixture's constructor sends
  // none.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(changes.back().y, 1);
}

TEST_F(ScrollFixture, ShrinkingContentIsClampedBackAtLayout) {
  sv.SetVerticalNormalizedPosition(0);
  content.SetSizeDelta({0, 800});
  stage.Update(0);
  // The travel is now 800 - 500 = 300 px, so the old offset of -1000 is out of range.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -300);  // its bottom meets the view's bottom
  content.SetSizeDelta({0, 300});  // smaller than the view: rests at the top
  stage.Update(0);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(sv.NormalizedPosition().y, 1);
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterReleaseAndStopsAtTheEnd) {
  stage.Input().PointerDown({200, 500});
  for (int i = 1; i <= 5; ++i) {
    // 40 px in each 1/60 s frame is about 2400 px/s; the check on the velocity below asks only for
    // more than 1000. The Update after each move supplies the time that speed is measured over.
    stage.Input().PointerMove({200, 500.0f - 40 * static_cast<float>(i)});
    stage.Update(1.0f / 60);
  }
  stage.Input().PointerUp({200, 300});
  const float atRelease = content.AnchoredPosition().y;
  EXPECT_LT(sv.Velocity().y, -1000);  // fast flick upwards
  stage.Update(1.0f / 60);
  EXPECT_LT(content.AnchoredPosition().y, atRelease);
  // Five seconds of frames, enough for the motion to die out or reach the end at -1000.
  for (int i = 0; i < 300; ++i) stage.Update(1.0f / 60);
  EXPECT_GE(content.AnchoredPosition().y, -1000);
  EXPECT_EQ(sv.Velocity(), (Vec2{}));
}

TEST_F(ScrollFixture, WheelAndTweenMoveTheList) {
  stage.Input().Wheel({200, 300}, {0, -2});
  // One wheel unit moves the content 40 px. The 5 units back would be 200 px, but only 80 are left
  // before the top.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -80);
  stage.Input().Wheel({200, 300}, {0, 5});
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
  // The tween takes its duration in milliseconds while Update takes seconds, so 0.5f is half of
  // the way.
  stage.Tweens().ScrollYTo(view, 0, 1000, {.ease = Ease::Linear});
  stage.Update(0.5f);
  EXPECT_NEAR(sv.NormalizedPosition().y, 0.5f, 1e-4f);
  stage.Update(0.5f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -1000);
}

}  // namespace
}  // namespace ui
