// A frame is drawn only when it would differ from the last one drawn; decoration holds
// still while ambient motion is held.
#include <gtest/gtest.h>

#include "ui/AnimationClip.h"
#include "ui/Animator.h"
#include "ui/AnimatorController.h"
#include "ui/FrameDigest.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "ui/Text.h"

namespace ui {
namespace {

TEST(FrameChange, OnlyAVisibleDifferenceAsksForADraw) {
  Stage stage;
  Node& box = stage.Root().CreateChild("box");
  box.Place({0, 0}, {10, 10}, {100, 100});
  box.Add<Image>(Color::White());
  Node& label = stage.Root().CreateChild("label");
  label.Place({0, 0}, {10, 200}, {300, 50});
  Text& text = label.Add<Text>("one");
  FrameChange change;
  // Advances one frame, then compares what the stage would render within the view against the last
  // frame reported as changed. Each call may move that baseline, so the order of the calls below
  // matters.
  auto changed = [&] {
    stage.Update(1.0f / 60);
    const Vec2 view = stage.ReferenceSize();
    return change.Changed({0, 0, view.x, view.y}, [&](Canvas& c) { stage.Render(c); });
  };
  EXPECT_TRUE(changed());  // the first frame
  EXPECT_FALSE(changed());
  EXPECT_FALSE(changed());
  text.text = "two";
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());
  // The tween lasts 100 ms, about six frames; the ten calls in the loop outlast it, and their
  // results are ignored.
  stage.Tweens().MoveX(box, 200, 100);
  EXPECT_TRUE(changed());
  for (int i = 0; i < 10; ++i) changed();
  EXPECT_FALSE(changed()) << "the tween has ended";
  change.Invalidate();  // the window was exposed
  EXPECT_TRUE(changed());
  // A change wholly off the screen shows nothing.
  box.SetAnchoredPosition({-500, 10});
  EXPECT_TRUE(changed());  // it left the screen: that is seen
  // Both places lie wholly left of the view, so the two frames look the same although the node
  // moved.
  box.SetAnchoredPosition({-800, 10});
  EXPECT_FALSE(changed());
  // A wide view shows what lies right of a portrait one.
  stage.SetReferenceSize({2276, 1280});
  // Takes in the change of view size, so that the next checks see the box's moves alone.
  changed();
  box.SetAnchoredPosition({1500, 10});
  EXPECT_TRUE(changed());
  box.SetAnchoredPosition({1600, 10});
  EXPECT_TRUE(changed()) << "a move far right of the portrait frame";
}

TEST(FrameChange, AmbientTweensAndClipsHoldWhileHeld) {
  Stage stage;
  Node& sparkle = stage.Root().CreateChild("sparkle");
  sparkle.Place({0, 0}, {100, 100}, {50, 50});
  sparkle.Add<Image>(Color::White());
  Node& busy = stage.Root().CreateChild("spinner");
  busy.Place({0, 0}, {300, 100}, {50, 50});
  busy.Add<Image>(Color::White());
  TweenOptions loop;
  loop.ease = Ease::Linear;
  loop.loops = -1;
  TweenOptions decoration = loop;
  decoration.ambient = true;
  // The two rotations differ only in the ambient flag, so any difference in how they behave under
  // the hold comes from it.
  stage.Tweens().RotateTo(sparkle, 360, 1000, decoration);
  stage.Tweens().RotateTo(busy, 360, 1000, loop);

  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Idle";
  clip->loop = true;
  clip->ambient = true;
  clip->AddTrack(AnimProperty::Scale).Key(0, Vec2{1, 1}).Key(1, Vec2{2, 2});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", clip);
  Node& avatar = stage.Root().CreateChild("avatar");
  avatar.Add<Animator>(controller);

  // A quarter of the way in, the rotations are at 90 degrees and the avatar's scale at 1.25, so a
  // held value cannot be mistaken for the starting one.
  stage.Update(0.25f);
  // Tweens are held per stage but animators through a static call, so decoration stops only when
  // both are set.
  stage.Tweens().HoldAmbient(true);
  Animator::HoldAmbient(true);
  const float held = sparkle.Rotation();
  const Vec2 pose = avatar.Scale();
  const float turning = busy.Rotation();
  stage.Update(0.25f);
  EXPECT_FLOAT_EQ(sparkle.Rotation(), held);
  EXPECT_EQ(avatar.Scale(), pose);
  EXPECT_NE(busy.Rotation(), turning) << "a progress spinner is not decoration";
  stage.Tweens().HoldAmbient(false);
  // The static hold outlives this stage; left on, it would freeze ambient clips in tests run later
  // in the same process.
  Animator::HoldAmbient(false);
  stage.Update(0.25f);
  EXPECT_NE(sparkle.Rotation(), held);
  EXPECT_NE(avatar.Scale(), pose);
}

}  // namespace
}  // namespace ui
