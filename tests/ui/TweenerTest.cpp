/*
 * Steps tweens by hand on a small node tree and compares node values with figures worked out from
 * the easing curves, then checks how a listener list behaves when it is changed while being
 * invoked. Durations and delays are in milliseconds, while Update takes seconds. A tween writes
 * its property during Update and calls onComplete when it ends; starting another tween on a
 * property already covered drops the older one without that call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/Action.h"
#include "ui/CanvasGroup.h"
#include "ui/Ease.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Tweener.h"

namespace ui {
namespace {

TEST(Ease, CurvesStartAtZeroEndAtOneAndOutCubicMatchesItsFormula) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::OutBack}) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  // At t = 0.5, for example, the formula gives 1 - 0.125 = 0.875.
  for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(Evaluate(Ease::OutCubic, t), 1 - (1 - t) * (1 - t) * (1 - t), 1e-6f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
  EXPECT_FALSE(EaseFromName("bounce"));
}

// The order of the members matters: n is a reference to a child that root creates, so root has to
// be initialised first.
struct TweenFixture : ::testing::Test {
  Node root{"root"};
  Node& n = root.CreateChild("n");
  Tweener tw;
};

TEST_F(TweenFixture, MovesAlongTheCurveAndFinishesOnceAtTheEnd) {
  n.SetAnchoredPosition({0, 0});
  int done = 0;
  tw.Move(n, {100, -50}, 400, {.ease = Ease::Linear, .onComplete = [&] { ++done; }});
  // 0.1 s of a 400 ms tween is a quarter of the way, so linear easing gives 25 and -12.5.
  tw.Update(0.1f);
  EXPECT_NEAR(n.AnchoredPosition().x, 25, 1e-3f);
  EXPECT_NEAR(n.AnchoredPosition().y, -12.5f, 1e-3f);
  tw.Update(0.3f);
  EXPECT_EQ(n.AnchoredPosition(), (Vec2{100, -50}));
  EXPECT_EQ(done, 1);
  tw.Update(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tw.Count(), 0u);
}

TEST_F(TweenFixture, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
  int firstDone = 0, secondDone = 0;
  // This tween is replaced half way, so its callback must never run, not even at the moment its
  // original time would be up.
  tw.MoveX(n, 100, 1000, {.ease = Ease::Linear, .onComplete = [&] { ++firstDone; }});
  tw.ScaleTo(n, 2.0f, 1000, {.ease = Ease::Linear});
  tw.Update(0.5f);  // x at 50
  const TweenId second = tw.MoveX(n, 0, 1000, {.ease = Ease::Linear, .onComplete = [&] { ++secondDone; }});
  EXPECT_TRUE(tw.IsRunning(second));
  EXPECT_EQ(tw.Count(), 2u);  // the scale tween is untouched
  tw.Update(0.5f);
  EXPECT_NEAR(n.AnchoredPosition().x, 25, 1e-3f);  // from 50 towards 0, half way
  tw.Update(0.5f);
  EXPECT_EQ(firstDone, 0);  // a killed tween never reports finishing
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(n.Scale(), (Vec2{2, 2}));
}

TEST_F(TweenFixture, AxisTweensReplaceOnlyWhatTheyCover) {
  tw.MoveX(n, 10, 100);
  tw.MoveY(n, 10, 100);
  EXPECT_EQ(tw.Count(), 2u);  // different axes live side by side
  tw.Move(n, {0, 0}, 100);
  EXPECT_EQ(tw.Count(), 1u);  // the whole position covers both
  tw.ScaleY(n, 3, 100);
  // Move covers y, so this MoveY removes it. The scale tween and the new MoveY are the two that
  // remain.
  tw.MoveY(n, 5, 100);
  EXPECT_EQ(tw.Count(), 2u);
  EXPECT_TRUE(tw.IsTweening(n, TweenProperty::PositionY));
  EXPECT_FALSE(tw.IsTweening(n, TweenProperty::Rotation));
}

TEST_F(TweenFixture, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  n.SetAnchoredPosition({0, 0});
  tw.MoveY(n, 100, 100, {.ease = Ease::Linear, .delayMs = 200});
  // At 150 ms the 200 ms delay is still running, so nothing has been written to the node yet.
  tw.Update(0.15f);
  EXPECT_EQ(n.AnchoredPosition().y, 0);
  n.SetAnchoredY(-150);  // moved during the delay, as a row is placed before it rises
  tw.Update(0.1f);       // 50 ms into the tween
  // The start value is the -150 set during the delay. Half of the 250 units to the target are
  // covered, which gives -25.
  EXPECT_NEAR(n.AnchoredPosition().y, -150 + 250 * 0.5f, 1e-3f);
}

TEST_F(TweenFixture, TweensOfDestroyedNodesAreDroppedWithoutCallback) {
  Node& doomed = root.CreateChild("doomed");
  doomed.Add<Image>(Color::White());
  int done = 0;
  tw.ColorTo(doomed, Color::Black(), 100, {.onComplete = [&] { ++done; }});
  tw.FadeTo(doomed, 0, 100);
  doomed.Destroy();
  // Destroy only marks the node; the flush removes it. The tweener must then notice on its next
  // update that both targets are gone.
  root.FlushDestroyed();
  tw.Update(0.2f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tw.Count(), 0u);
}

TEST_F(TweenFixture, FinishCallbackMayDestroyTheNodeOrChainANewTween) {
  Node& text = root.CreateChild("floating");
  Text& t = text.Add<Text>("WORD");
  t.color = Color{1, 0, 0, 1};
  // The node is marked as destroyed inside the callback but lives on until FlushDestroyed, so t
  // may still be read after the update. Moving the flush above that check would leave t dangling.
  tw.FadeTo(text, 0, 100, {.ease = Ease::Linear, .onComplete = [&] { text.Destroy(); }});
  int legs = 0;
  tw.MoveX(n, 10, 100, {.onComplete = [&] {
                          ++legs;
                          // The callback starts a tween on the very property that has just
                          // finished. The new leg waits for the next Update, so legs is 1 after
                          // the first update and 2 after the second.
                          tw.MoveX(n, 0, 100, {.onComplete = [&] { ++legs; }});
                        }});
  tw.Update(0.1f);
  EXPECT_FLOAT_EQ(t.color.a, 0);  // no canvas group: the text colour's alpha fades
  root.FlushDestroyed();
  EXPECT_EQ(root.Find("floating"), nullptr);
  EXPECT_EQ(legs, 1);
  tw.Update(0.1f);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(n.AnchoredPosition().x, 0);
}

TEST_F(TweenFixture, OpacityPrefersTheCanvasGroupAndColourTakesTheImage) {
  CanvasGroup& g = n.Add<CanvasGroup>(0.0f);
  Image& img = n.Add<Image>(Color::White());
  tw.FadeTo(n, 1, 400, {.ease = Ease::OutCubic});
  tw.ColorTo(n, Color{0, 0, 1, 1}, 400, {.ease = Ease::Linear});
  tw.Update(0.2f);
  // Half of 400 ms on the OutCubic curve gives 0.875. With a CanvasGroup present the fade goes
  // there and the image's own alpha stays at 1.
  EXPECT_NEAR(g.alpha, 0.875f, 1e-4f);
  EXPECT_FLOAT_EQ(img.color.a, 1);
  EXPECT_NEAR(img.color.r, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, NothingToTweenIsRefused) {
  // A refused tween returns id 0 and adds nothing to the count.
  EXPECT_EQ(tw.ColorTo(n, Color::Black(), 100), 0u);  // no Image, no Text
  EXPECT_EQ(tw.ScrollYTo(n, 1, 100), 0u);             // no ScrollView
  EXPECT_EQ(tw.Count(), 0u);
}

TEST_F(TweenFixture, LoopsYoyoAndComplete) {
  n.SetRotation(0);
  // One loop means one extra pass, and yoyo runs it backwards: up to 90 in the first 100 ms, then
  // back to 0 in the next.
  tw.RotateTo(n, 90, 100, {.ease = Ease::Linear, .loops = 1, .yoyo = true});
  tw.Update(0.1f);
  EXPECT_NEAR(n.Rotation(), 90, 1e-3f);
  tw.Update(0.05f);
  EXPECT_NEAR(n.Rotation(), 45, 1e-3f);  // on the way back
  tw.Update(0.05f);
  EXPECT_NEAR(n.Rotation(), 0, 1e-3f);
  EXPECT_EQ(tw.Count(), 0u);

  int done = 0;
  const TweenId forever = tw.ScaleTo(n, 2.0f, 100, {.loops = -1, .onComplete = [&] { ++done; }});
  // 50 updates of 33 ms make 1650 ms, more than sixteen passes, and the tween still runs because
  // loops is -1. Complete is what ends it, putting the scale at its target and calling onComplete
  // once.
  for (int i = 0; i < 50; ++i) tw.Update(0.033f);
  EXPECT_TRUE(tw.IsRunning(forever));
  EXPECT_TRUE(tw.Complete(forever));
  EXPECT_EQ(n.Scale(), (Vec2{2, 2}));
  EXPECT_EQ(done, 1);
}

TEST(Action, ListenersRunInOrderAndChangesDuringInvokeAreSafe) {
  Action a;
  std::vector<int> seen;
  a.Add([&] { seen.push_back(1); });
  a.Add([&] {
    seen.push_back(2);
    a.Add([&] { seen.push_back(9); });  // runs from the next invocation
  });
  a.Add([&] { seen.push_back(3); });
  a.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  seen.clear();
  a.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 9}));

  ActionOf<int> b;
  int sum = 0;
  b.Add([&](int v) {
    sum += v;
    // Clearing takes effect at once: the second listener is skipped, so sum is 2 and not 202.
    b.Clear();  // the listener clears its own list
  });
  b.Add([&](int v) { sum += 100 * v; });
  b.Invoke(2);
  EXPECT_EQ(sum, 2);
  EXPECT_TRUE(b.Empty());
}

}  // namespace
}  // namespace ui
