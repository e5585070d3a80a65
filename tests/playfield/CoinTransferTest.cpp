// The coin counters' timers, the particle switch-off and the animation end relay.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Animator.h"
#include "ui/AnimatorController.h"
#include "ui/Node.h"
#include "ui/ParticleEmitter.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "playfield/AnimationEndEvent.h"
#include "playfield/CoinTransfer.h"
#include "playfield/ParticleTimerDeactivate.h"

namespace {

// Drives the counters and two small playfield components through a real stage, frame by frame, and
// checks what they show and when they report. SetUp builds two text nodes, an effect node and a
// CoinTransfer wired to them by handles, with its delay and refresh intervals at zero so that a
// single frame is enough to see a change. Frames advances the fixture's own clock before the
// stage, and the callbacks store that clock, so a recorded time is the end of the frame in which
// the callback ran. The last two tests need no counters and build their own stage.
class Counters : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Node& root = stage.Root();
    from = &root.CreateChild("from");
    from->Add<ui::Text>("?");
    to = &root.CreateChild("to");
    to->Add<ui::Text>("?");
    effect = &root.CreateChild("effect");
    // Starts switched off, so that finding it active later proves the start effect ran.
    effect->SetActive(false);
    ui::Node& holder = root.CreateChild("transfer");
    ct = &holder.Add<CoinTransfer>();
    ct->textFrom = from->Handle();
    ct->textTo = to->Handle();
    ct->effectObject = effect->Handle();
    ct->delayTime = 0;
    ct->transferTime = 1;
    ct->updateTickTime = 0;
    ct->updateUITime = 0;
    ct->effectTime = 0;
    ct->effectEndTime = 0;
    ct->OnComplete.Add([this] { completions.push_back(elapsed); });
    ct->OnStartEffect.Add([this] { startEffects.push_back(elapsed); });
  }

  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
      elapsed += dt;
      stage.Update(dt);
    }
  }
  std::string FromText() const { return from->Get<ui::Text>()->text; }
  std::string ToText() const { return to->Get<ui::Text>()->text; }

  ui::Stage stage;
  ui::Node* from = nullptr;
  ui::Node* to = nullptr;
  ui::Node* effect = nullptr;
  CoinTransfer* ct = nullptr;
  float elapsed = 0;
  std::vector<float> completions;
  std::vector<float> startEffects;
};

}  // namespace

TEST_F(Counters, OpensAQuarterInArrivesAtThreeQuartersCompletesAtOne) {
  ct->GoTransfer(0, 40, 100, 140);
  EXPECT_EQ(FromText(), "?") << "the texts wait for the next refresh";
  const float dt = 1.0f / 16;  // exact in binary, so the limits are met on the frame they fall on
  Frames(1, dt);
  // Progress opens at 0.25 and gains elapsed / transferTime: after 1/16 s it is 0.3125, which
  // gives 12.5 and 112.5, so both counters are past their quarter mark.
  EXPECT_GE(ct->intFrom, 10);
  EXPECT_GE(ct->intTo, 110);
  EXPECT_EQ(FromText(), std::to_string(ct->intFrom));
  EXPECT_EQ(ToText(), std::to_string(ct->intTo));
  Frames(10, dt);  // 0.6875 s
  // Progress is 0.6875 + 0.25 = 0.9375, and 40 * 0.9375 = 37.5 is cut to 37.
  EXPECT_EQ(ct->intFrom, 37);
  Frames(1, dt);  // 0.75 s
  EXPECT_EQ(ct->intFrom, 40);
  EXPECT_EQ(ct->intTo, 140);
  // The numbers have arrived, but completion waits until the full transfer time has passed.
  EXPECT_TRUE(completions.empty());
  Frames(3, dt);
  EXPECT_TRUE(completions.empty());
  Frames(1, dt);  // 1 s
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_NEAR(completions[0], 1.0f, 1e-4);
  EXPECT_FALSE(ct->goTransfer);
  EXPECT_EQ(FromText(), "40");
  EXPECT_EQ(ToText(), "140");
}

TEST_F(Counters, CompletingDuringTheDelayShowsTheEndAtOnce) {
  ct->delayTime = 2;
  ct->GoTransfer(0, 25, 500, 525);
  // Only 0.3 s of the 2 s delay pass, so the counter still holds its start value when the click
  // comes.
  Frames(3, 0.1f);
  EXPECT_EQ(ct->intFrom, 0);
  EXPECT_FALSE(ct->goDelayTimeComplete);
  ct->OnClickComplete();
  EXPECT_EQ(FromText(), "25");
  EXPECT_EQ(ToText(), "525");
  EXPECT_EQ(completions.size(), 1u);
  // Three more seconds would cover the rest of the delay and the whole transfer. The count must
  // stay at one, so the click has to stop the timers as well as jump to the end values.
  Frames(30, 0.1f);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(ct->intFrom, 25);
}

TEST_F(Counters, EffectsRunFromTheStartIndependentOfTheDelay) {
  ct->delayTime = 1;
  ct->effectTime = 0.3f;
  // Lies between the frames at 1.6 s and 1.7 s, so rounding in the summed steps cannot decide the
  // checks below.
  ct->effectEndTime = 1.65f;
  ui::Node& endEffect = stage.Root().CreateChild("end");
  endEffect.SetActive(false);
  ct->GoTransfer(0, 10, 0, 10);
  ct->effectEndObject = endEffect.Handle();
  Frames(4, 0.1f);
  ASSERT_EQ(startEffects.size(), 1u);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_FALSE(ct->goDelayTimeComplete) << "the start effect fires before the counting";
  Frames(12, 0.1f);
  EXPECT_FALSE(endEffect.ActiveSelf());
  Frames(1, 0.1f);
  EXPECT_TRUE(endEffect.ActiveSelf());
  // Runs on to about 3.7 s, well past the end of delay plus transfer at 2 s.
  Frames(20, 0.1f);
  EXPECT_EQ(startEffects.size(), 1u) << "each effect fires once per transfer";

  ct->GoTransfer(0, 10, 0, 10);  // a restart fires them again
  Frames(4, 0.1f);
  EXPECT_EQ(startEffects.size(), 2u);
}

TEST_F(Counters, CountingDownTruncatesTowardZero) {
  ct->GoTransfer(100, 0, -100, 0);
  Frames(1, 0.25f);  // p = 0.25 + 0.25
  EXPECT_EQ(ct->intFrom, 50);
  EXPECT_EQ(ct->intTo, -50);
  ct->GoTransfer(100, 99, -100, -99);
  Frames(1, 0.15f);  // p = 0.4: 99.6 and -99.6
  // Here 99.6 is cut to 99 and -99.6 to -99. Rounding down would give -100 for the second, so the
  // negative counter tells the two apart.
  EXPECT_EQ(ct->intFrom, 99);
  EXPECT_EQ(ct->intTo, -99);
}

TEST_F(Counters, TheOtherStartForms) {
  // Four floats pick the overload that sets the delay, the transfer time and the two refresh
  // intervals; four ints pick the one that takes start and end values.
  ct->GoTransfer(0.5f, 2.0f, 0.1f, 0.2f);
  EXPECT_EQ(ct->delayTime, 0.5f);
  EXPECT_EQ(ct->transferTime, 2.0f);
  EXPECT_EQ(ct->updateTickTime, 0.1f);
  EXPECT_EQ(ct->updateUITime, 0.2f);
  EXPECT_TRUE(ct->goTransfer);
  ct->GoTransfer();
  EXPECT_EQ(ct->intFrom, 2000);
  EXPECT_EQ(ct->intTo, 12000);
  // Moved away from 0.25 so that the check below proves this start form puts the ratio back.
  ct->endTimeRatio = 0.9f;
  ct->GoTransfer(3, 4, 0.7f, effect);
  EXPECT_EQ(ct->intFrom, 3);
  EXPECT_EQ(ct->intTo, 4);
  EXPECT_EQ(ct->effectEndTime, 0.7f);
  EXPECT_TRUE(ct->effectEndObject.Refers(effect));
  EXPECT_EQ(ct->endTimeRatio, 0.25f);
  EXPECT_EQ(ct->elapseEffectTime, 0.0f);
}

TEST_F(Counters, AZeroTransferTimeCompletesWithoutDividingByZero) {
  ct->transferTime = 0;
  ct->GoTransfer(0, 7, 0, 9);
  // A step of zero leaves the elapsed time at zero too, so a plain division would be 0 / 0. The
  // end values and one completion must come out instead.
  stage.Update(0);
  EXPECT_EQ(ct->intFrom, 7);
  EXPECT_EQ(ct->intTo, 9);
  EXPECT_EQ(completions.size(), 1u);
}

TEST(ParticleTimer, SwitchesOffAfterRunTimePlusLifetime) {
  ui::Stage stage;
  ui::Node& node = stage.Root().CreateChild("burst");
  // Switched off before the timer is added, so the first start happens with the handlers attached
  // and the count matches the round.
  node.SetActive(false);
  auto& emitter = node.Add<ui::ParticleEmitter>();
  emitter.duration = 1.0f;
  emitter.lifetimeMax = 0.5f;
  auto& timer = node.Add<ParticleTimerDeactivate>();
  timer.particleSystem = node.Handle();
  int starts = 0, ends = 0;
  timer.OnStart.Add([&] { ++starts; });
  timer.OnComplete.Add([&] { ++ends; });

  for (int round = 1; round <= 2; ++round) {
    node.SetActive(true);
    EXPECT_EQ(starts, round);
    // Fourteen steps reach 1.4 s, just short of the limit of 1.0 + 0.5 = 1.5 s.
    for (int i = 0; i < 14; ++i) stage.Update(0.1f);
    EXPECT_TRUE(node.ActiveSelf()) << "round " << round;
    stage.Update(0.1f);
    // A small extra step covers the rounding error of fifteen added tenths.
    stage.Update(0.01f);
    EXPECT_FALSE(node.ActiveSelf()) << "round " << round;
    EXPECT_EQ(ends, round);
    // Still 1.5 in the second round: the lifetime must not be added again to an already extended
    // duration.
    EXPECT_FLOAT_EQ(timer.duration, 1.5f);
  }
  node.SetActive(true);
  timer.OnClickComplete();
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_EQ(timer.ElapsedTime, 0.0f);
}

TEST(AnimationEndRelay, PassesTheEndEventOn) {
  ui::Stage stage;
  ui::Node& node = stage.Root().CreateChild("anim");
  auto clip = std::make_shared<ui::AnimationClip>();
  clip->AddTrack(ui::AnimProperty::Scale).Key(0, ui::Vec2{1, 1}).Key(0.5f, ui::Vec2{2, 2});
  // The event sits on the last key, so it fires as the clip reaches its end: not within four steps
  // of 0.1 s, but on the fifth.
  clip->AddEvent(0.5f, AnimationEndEvent::kEventName);
  auto controller = std::make_shared<ui::AnimatorController>();
  controller->AddState("Play", clip);
  auto& animator = node.Add<ui::Animator>(controller);
  auto& relay = node.Add<AnimationEndEvent>();
  int calls = 0;
  relay.OnComplete.Add([&] { ++calls; });
  relay.ListenTo(animator);
  for (int i = 0; i < 4; ++i) stage.Update(0.1f);
  EXPECT_EQ(calls, 0);
  stage.Update(0.1f);
  EXPECT_EQ(calls, 1);
}
