/*
 * Checks what a Stage draws by rendering into a RecordingCanvas and reading back the recorded
 * calls: their order, opacity, clip, geometry and colour. The fixture's Draw runs layout, empties
 * the canvas and renders, so changes to nodes show up only after another Draw. The particle test
 * stands apart from the fixture, because it has to advance time itself before it renders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/ParticleEmitter.h"
#include "ui/RecordingCanvas.h"
#include "ui/ScrollView.h"
#include "ui/Stage.h"
#include "ui/Text.h"

namespace ui {
namespace {

struct RenderFixture : ::testing::Test {
  Stage stage;
  RecordingCanvas canvas;
  // Clearing first means the calls belong to this frame alone. Pointers from FindText or
  // FindPicture should be fetched again after each Draw.
  void Draw() {
    stage.Update(0);
    canvas.Clear();
    stage.Render(canvas);
    EXPECT_TRUE(canvas.Balanced());
  }
  Node& Label(Node& parent, const std::string& name, const std::string& text) {
    Node& n = parent.CreateChild(name);
    n.Place({0, 0}, {0, 0}, {200, 50});
    n.Add<Text>(text);
    return n;
  }
};

// A node is drawn before its children, and its whole subtree before the next sibling, so moving
// "a" to the end takes "A1" along with it.
TEST_F(RenderFixture, SiblingOrderIsDrawOrderAndInactiveNodesAreSkipped) {
  Node& a = Label(stage.Root(), "a", "A");
  Label(a, "a1", "A1");
  Label(stage.Root(), "b", "B");
  Node& c = Label(stage.Root(), "c", "C");
  c.SetActive(false);
  Draw();
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"A", "A1", "B"}));
  a.SetAsLastSibling();
  Draw();
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"B", "A", "A1"}));
}

TEST_F(RenderFixture, CanvasGroupsMultiplyTheirOpacityAndHideAtZero) {
  Node& outer = stage.Root().CreateChild("outer");
  CanvasGroup& og = outer.Add<CanvasGroup>(0.5f);
  Node& inner = outer.CreateChild("inner");
  inner.Add<CanvasGroup>(0.5f);
  Label(inner, "t", "HALF OF HALF");
  Draw();
  ASSERT_NE(canvas.FindText("HALF OF HALF"), nullptr);
  EXPECT_FLOAT_EQ(canvas.FindText("HALF OF HALF")->opacity, 0.25f);
  og.alpha = 0;
  Draw();
  // At zero alpha the subtree is skipped altogether, not recorded with an opacity of 0.
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(RenderFixture, ScrollViewportsClipTheirContent) {
  Node& view = stage.Root().CreateChild("view");
  view.Place({0, 0}, {10, 20}, {300, 200});
  view.Add<ScrollView>();
  Node& row = Label(view, "row", "ROW");
  Label(stage.Root(), "outside", "OUT");
  Draw();
  // The label is a direct child of the view and the view's content is not set, yet it gets the
  // clip, given in screen coordinates.
  EXPECT_EQ(canvas.FindText("ROW")->clip, (Rect{10, 20, 300, 200}));
  EXPECT_FALSE(canvas.FindText("OUT")->clip);
  (void)row;
}

TEST_F(RenderFixture, TurnedNineSlicedCapsuleKeepsItsLengthAndThickness) {
  // A highlight from (100, 100) to (200, 200): scaled by k, turned 45 degrees about its centre.
  Node& hl = stage.Root().CreateChild("highlight");
  hl.Place({0, 0}, {150, 150}, {100, 32});
  // The anchored position belongs to the pivot, so this centres the node on (150, 150), the
  // midpoint of the two ends.
  hl.SetPivot({0.5f, 0.5f});
  const float k = 0.75f;
  const float length = std::sqrt(2.0f) * 100 + 24;
  // Scaling acts on the size later, so the length is divided by k beforehand: 165.4 / 0.75 is
  // about 220.6. The thickness is not, and 32 becomes 24. The extra 24 in the length lets the
  // capsule reach 12 px past each end point.
  hl.SetSizeDelta({length / k, 32});
  hl.SetScale(k);
  hl.SetRotation(45);
  Image& img = hl.Add<Image>(std::string("capsule"), Color{1, 0, 0, 0.5f});
  img.borders = {16, 16, 16, 16};
  Draw();
  const DrawCall* d = canvas.FindPicture("capsule");
  ASSERT_NE(d, nullptr);
  // The recorded rectangle has the scale applied but is not turned; the angle and pivot come
  // separately. The borders keep their unscaled 16, with k alongside.
  EXPECT_NEAR(d->rect.w, length, 1e-3f);
  EXPECT_NEAR(d->rect.h, 24, 1e-3f);
  EXPECT_NEAR(d->rotation, 45, 1e-3f);
  EXPECT_NEAR(d->pivot.x, 150, 1e-3f);
  EXPECT_NEAR(d->pivot.y, 150, 1e-3f);
  EXPECT_NEAR(d->rect.Center().x, 150, 1e-3f);
  EXPECT_FLOAT_EQ(d->borderScale, k);
  EXPECT_EQ(d->borders, (Edges{16, 16, 16, 16}));
  EXPECT_EQ(d->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(RenderFixture, TextsScaleWithTheirNodeAndDrawTheirOutlineBeneath) {
  Node& n = Label(stage.Root(), "score", "12");
  n.SetScale(0.5f);
  Text& t = *n.Get<Text>();
  t.fontSize = 40;
  t.outline = Outline{Color::White(), 2};
  Draw();
  // Eight outline copies come first and the text itself last, so that it lies on top.
  ASSERT_EQ(canvas.Calls().size(), 9u);
  const DrawCall& main = canvas.Calls().back();
  EXPECT_FLOAT_EQ(main.style.size, 20);
  EXPECT_EQ(main.color, Color::Black());
  EXPECT_EQ(canvas.Calls().front().color, Color::White());
  EXPECT_FLOAT_EQ(canvas.Calls().front().rect.x, main.rect.x - 1);  // 2 px at half scale
}

TEST_F(RenderFixture, PlainImagesFillRoundedRectsAndFillAmountClips) {
  Node& bar = stage.Root().CreateChild("bar");
  bar.Place({0, 0}, {0, 0}, {200, 20});
  Image& img = bar.Add<Image>(Color{0, 1, 0, 1});
  img.cornerRadius = 10;
  img.fillAmount = 0.25f;
  Draw();
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].kind, DrawCall::Kind::Rect);
  EXPECT_FLOAT_EQ(canvas.Calls()[0].radius, 10);
  // The fill is a clip of 0.25 * 200 = 50 px over the bar.
  EXPECT_EQ(canvas.Calls()[0].clip, (Rect{0, 0, 50, 20}));
  img.tint = Color{1, 1, 1, 0};  // fully tinted away: nothing drawn
  Draw();
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST(Particles, BurstFliesFallsFadesAndEnds) {
  Stage stage;
  Node& fx = stage.Root().CreateChild("coins_fx");
  fx.Place({0, 0}, {360, 640}, {10, 10});
  ParticleEmitter& e = fx.Add<ParticleEmitter>();
  e.seed = 7;
  e.burstCount = 12;
  // Equal minimum and maximum values take the chance out of speed, angle and lifetime, so exact
  // results can be checked.
  e.speedMin = e.speedMax = 100;
  e.angleMin = e.angleMax = -90;  // straight up
  e.gravity = {0, 100};
  e.lifetimeMin = e.lifetimeMax = 1;
  e.duration = 0.1f;
  e.Play();
  ASSERT_EQ(e.Particles().size(), 12u);
  stage.Update(0.5f);
  const Particle& p = e.Particles().front();
  // Gravity points down the screen, where y grows: -100 + 100 * 0.5 = -50. Half of the lifetime
  // has passed, so the alpha is half as well.
  EXPECT_NEAR(p.velocity.y, -50, 1e-3f);
  EXPECT_NEAR(e.ColorOf(p).a, 0.5f, 1e-4f);

  RecordingCanvas canvas;
  stage.Render(canvas);
  ASSERT_EQ(canvas.Calls().size(), 12u);
  EXPECT_EQ(canvas.Calls()[0].kind, DrawCall::Kind::Rect);  // no picture: dots
  EXPECT_LT(canvas.Calls()[0].rect.Center().y, 645);  // above where it started

  EXPECT_TRUE(e.IsAlive());
  // Emission ended after 0.1 s, but the particles live for 1 s. The next step brings the total to
  // 1.1 s and ends them too.
  EXPECT_FALSE(e.IsEmitting());
  stage.Update(0.6f);
  EXPECT_FALSE(e.IsAlive());

  // The limit cuts the burst of 12 down to 5.
  e.maxParticles = 5;
  e.Play();
  EXPECT_EQ(e.Particles().size(), 5u);
}

}  // namespace
}  // namespace ui
