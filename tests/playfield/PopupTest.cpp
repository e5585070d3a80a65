// The popup base: display rules, animation parameters and events, input blocking.
#include <gtest/gtest.h>

#include "ui/Animator.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "popups/Popup.h"

namespace {

// Exercises the popup over a screen button whose click counter tells whether the pointer got
// through. Show and Hide change the logical state at once, while an animated change stays open
// until its animation event arrives. Some tests call those events directly, to look at the state
// between start and end; others run the stage so that the clips fire them. The popup's own group
// decides visibility and input, and the "content" node has a separate group that the clips fade.
class PopupBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Node& under = stage.Root().CreateChild("screen_button");
    // Covers x 300 to 420 and y 600 to 680, so the taps at (360, 640) hit its centre, which is
    // also the centre of the panel.
    under.Place({0, 0}, {300, 600}, {120, 80});
    under.Add<ui::Image>(ui::Color::White());
    under.Add<ui::Button>().onClick.Add([this] { ++clicksBeneath; });
    node = &Popup::BuildNode(stage.Root(), "popup", {500, 400});
    popup = std::make_unique<Popup>(*node);
  }

  ui::Animator& Anim() { return *popup->animatorPopup; }
  bool ShowParam() { return Anim().GetBool("Show"); }
  bool HideParam() { return Anim().GetBool("Hide"); }
  float ContentAlpha() { return node->Find("content")->Get<ui::CanvasGroup>()->alpha; }
  void Run(float seconds) {
    // Small steps let the animator pass through its states as in play; rounding of t may add one
    // step.
    for (float t = 0; t < seconds; t += 0.02f) stage.Update(0.02f);
  }
  void Tap(ui::Vec2 p) {
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
  }

  ui::Stage stage;
  ui::Node* node = nullptr;
  std::unique_ptr<Popup> popup;
  int clicksBeneath = 0;
};

}  // namespace

TEST_F(PopupBase, StartsHiddenAndLetsThePointerThrough) {
  EXPECT_FALSE(popup->IsDisplayed());
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_EQ(popup->Group().alpha, 0);
  EXPECT_FALSE(popup->Group().interactable);
  EXPECT_FALSE(popup->Group().blocksRaycasts);
  Tap({360, 640});
  EXPECT_EQ(clicksBeneath, 1);

  popup->Show(false);
  EXPECT_EQ(popup->Group().alpha, 1);
  EXPECT_TRUE(popup->Group().interactable);
  EXPECT_TRUE(popup->Group().blocksRaycasts);
  Tap({360, 640});
  EXPECT_EQ(clicksBeneath, 1) << "the backdrop blocks the screen beneath";
  ASSERT_NE(popup->Panel(), nullptr);
  EXPECT_EQ(popup->Panel()->WorldRect(), (ui::Rect{110, 440, 500, 400}));

  popup->Hide(false);
  EXPECT_EQ(popup->Group().alpha, 0);
  EXPECT_FALSE(popup->Group().interactable);
  Tap({360, 640});
  EXPECT_EQ(clicksBeneath, 2);
}

TEST_F(PopupBase, ShowingAShownPopupChangesNothingUnlessForced) {
  popup->Show(true);
  EXPECT_TRUE(popup->IsAnimation());
  EXPECT_TRUE(ShowParam());
  // Called by hand with no frame run, so the end of the animation does not depend on the clip.
  popup->ShowAnimationEvent();
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_FALSE(ShowParam());

  popup->Show(true);
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_FALSE(ShowParam()) << "not even the animation parameters";

  // Force skips the check for an unchanged state, so the animation starts again on a popup already
  // shown.
  popup->SetDisplay(true, {.animate = true, .force = true});
  EXPECT_TRUE(popup->IsAnimation());
  EXPECT_TRUE(ShowParam());
}

TEST_F(PopupBase, AnimatedHideCountsAsHiddenAtOnceAndFadesAtItsEvent) {
  for (bool lock : {false, true}) {
    SCOPED_TRACE(lock ? "with animationHideLock" : "without animationHideLock");
    // The lock takes interactable away as soon as the hide starts; without it the group stays
    // interactable until the event. Raycasts stop at once either way.
    popup->animationHideLock = lock;
    popup->Show(false);
    popup->Hide(true);
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_TRUE(popup->IsAnimation());
    EXPECT_TRUE(HideParam());
    EXPECT_FALSE(popup->Group().blocksRaycasts);
    EXPECT_EQ(popup->Group().alpha, 1);
    EXPECT_EQ(popup->Group().interactable, !lock);

    popup->HideAnimationEvent();
    EXPECT_FALSE(popup->IsAnimation());
    EXPECT_FALSE(HideParam());
    EXPECT_EQ(popup->Group().alpha, 0);
    EXPECT_FALSE(popup->Group().interactable);
  }
}

TEST_F(PopupBase, IgnoringTheHideEventLeavesThePanelAsItIs) {
  // With this set, the hide event still ends the animation and clears the parameter, but leaves
  // alpha and interactable alone.
  popup->hideKeepsPanel = true;
  popup->Show(false);
  popup->Hide(true);
  popup->HideAnimationEvent();
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_FALSE(HideParam());
  EXPECT_FALSE(popup->IsDisplayed());
  EXPECT_EQ(popup->Group().alpha, 1);
  EXPECT_TRUE(popup->Group().interactable);
}

TEST_F(PopupBase, TheClipsPopInAndOutAndReportTheirEnds) {
  popup->Show(true);
  // One step in, the content must still be faint and the panel small, which shows that the pop-in
  // starts from its first pose.
  stage.Update(0.02f);
  EXPECT_LT(ContentAlpha(), 0.5f);
  EXPECT_LT(popup->Panel()->Scale().x, 0.9f);
  Run(0.3f);
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_FALSE(ShowParam());
  EXPECT_EQ(ContentAlpha(), 1);
  EXPECT_EQ(popup->Panel()->Scale(), ui::Vec2(1, 1));

  popup->Hide(true);
  Run(0.3f);
  EXPECT_FALSE(popup->IsAnimation());
  EXPECT_EQ(popup->Group().alpha, 0);
  EXPECT_FALSE(popup->Group().interactable);
}

TEST_F(PopupBase, AHideDuringTheShowAnimationStaysHidden) {
  popup->Show(true);
  Run(0.1f);
  popup->Hide(true);
  // The hide must clear the show parameter itself, because the interrupted pop-in never reaches
  // the event that would do so.
  EXPECT_FALSE(ShowParam());
  Run(0.3f);
  EXPECT_EQ(popup->Group().alpha, 0);
  // Waits well beyond both clips, so a late return to the show state would be seen.
  Run(1.0f);
  EXPECT_EQ(Anim().CurrentState(), "PopOut") << "the unfinished show must not come back";
  EXPECT_EQ(popup->Group().alpha, 0);
}

TEST_F(PopupBase, AStillShowAfterAnAnimatedHideIsVisible) {
  popup->Show(true);
  Run(0.3f);
  popup->Hide(true);
  Run(0.3f);
  popup->Show(false);
  // The animator has to run for a moment to leave the pop-out, whose last pose would otherwise
  // keep the content faded and the panel scaled.
  Run(0.1f);
  EXPECT_EQ(popup->Group().alpha, 1);
  EXPECT_EQ(ContentAlpha(), 1) << "the pop-out's last pose no longer holds";
  EXPECT_EQ(popup->Panel()->Scale(), ui::Vec2(1, 1));
}

TEST(PopupWithoutAnimator, ShowsAndHidesAtOnce) {
  ui::Stage stage;
  ui::Node& node = stage.Root().CreateChild("bare");
  Popup popup(node);
  EXPECT_EQ(popup.animatorPopup, nullptr);
  EXPECT_NE(node.Get<ui::CanvasGroup>(), nullptr);
  popup.Show(false);
  popup.Hide(true);
  // With no clip to fire the event, the animated hide stays open and visible until the event is
  // called from outside.
  EXPECT_TRUE(popup.IsAnimation());
  EXPECT_EQ(popup.Group().alpha, 1);
  popup.HideAnimationEvent();
  EXPECT_EQ(popup.Group().alpha, 0);
}
