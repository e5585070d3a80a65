/*
 * Steps animators by hand with fixed time slices and checks three results: the state they are in,
 * the pose they write into nodes and the clip events they raise. A controller is built in code or
 * parsed from JSON, then shared as const with an Animator on a Node. Bools and triggers set
 * between updates act in the next Update, while Play poses at once. Expected numbers come from
 * interpolating between a clip's keys at the summed update time, and wrong names or content are
 * checked through captured log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "ui/Animator.h"
#include "ui/CanvasGroup.h"
#include "ui/Node.h"
#include "ui/Text.h"

namespace ui {
namespace {

// A popup's controller: hidden at rest, "Show" and "Hide" bools, end events.
std::shared_ptr<const AnimatorController> PopupController() {
  auto show = std::make_shared<AnimationClip>();
  show->AddTrack(AnimProperty::Scale, "panel").Key(0, Vec2{0.5f, 0.5f}).Key(0.2f, Vec2{1, 1});
  // Without a path the track acts on the animator's own node, here the root with its CanvasGroup;
  // "panel" above names a child.
  show->AddTrack(AnimProperty::Opacity).Key(0, 0.0f).Key(0.2f, 1.0f);
  show->AddEvent(0.2f, "ShowAnimationEvent");
  auto hide = std::make_shared<AnimationClip>();
  hide->AddTrack(AnimProperty::Opacity).Key(0, 1.0f).Key(0.1f, 0.0f);
  hide->AddEvent(0.1f, "HideAnimationEvent");
  AnimatorController c;
  c.AddState("Hidden");
  c.AddState("Show", show);
  c.AddState("Hide", hide);
  c.OnBool("Show", true, "Show");
  c.OnBool("Hide", true, "Hide");
  return std::make_shared<const AnimatorController>(std::move(c));
}

// The root must be declared first, since the references below are initialised from it in member
// order.
struct AnimatorFixture : ::testing::Test {
  Node root{"popup"};
  Node& panel = root.CreateChild("panel");
  CanvasGroup& group = root.Add<CanvasGroup>(0.0f);
  Animator& anim = root.Add<Animator>(PopupController());
  std::vector<std::string> events;
  AnimatorFixture() {
    anim.OnClipEvent.Add([this](const std::string& e) { events.push_back(e); });
  }
};

TEST_F(AnimatorFixture, BoolConditionsLeadFromAnyStateAndClipsRaiseTheirEvents) {
  // No default state is named, so the animator rests in the first one added.
  anim.Update(0.016f);
  EXPECT_EQ(anim.CurrentState(), "Hidden");
  anim.SetBool("Show", true);
  // The transition is taken and the clip advanced in one update: 0.1 s of 0.2 s gives opacity 0.5
  // and scale 0.5 + 0.5 * 0.5 = 0.75.
  anim.Update(0.1f);
  EXPECT_EQ(anim.CurrentState(), "Show");
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(panel.Scale().x, 0.75f, 1e-4f);
  EXPECT_TRUE(events.empty());
  // Now at 0.2 s, exactly the clip's end, where the event lies; an event on the last instant must
  // still fire.
  anim.Update(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"ShowAnimationEvent"}));
  // The bool still holds but an any-state transition does not restart its own state.
  anim.Update(0.5f);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(group.alpha, 1);

  // Both conditions lead from any state, so Show is cleared to leave Hide as the one that holds.
  anim.SetBool("Show", false);
  anim.SetBool("Hide", true);
  anim.Update(0.05f);
  EXPECT_EQ(anim.CurrentState(), "Hide");
  anim.Update(0.05f);
  EXPECT_EQ(events.back(), "HideAnimationEvent");
  EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(AnimatorFixture, PlayAppliesThePoseAtOnce) {
  // The second argument is a fraction of the clip, not seconds: half of 0.2 s is 0.1 s, hence
  // opacity 0.5 without an Update.
  EXPECT_TRUE(anim.Play("Show", 0.5f));
  EXPECT_EQ(anim.CurrentState(), "Show");
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  Log::Capture cap;
  EXPECT_FALSE(anim.Play("Nope"));
  EXPECT_TRUE(cap.Contains("[Animator] No state named Nope"));
  anim.SetBool("Missing", true);
  EXPECT_TRUE(cap.Contains("[Animator] No parameter named Missing"));
}

TEST(Animator, TriggersAreUsedUpAndExitTimeReturnsToIdle) {
  auto react = std::make_shared<AnimationClip>();
  react->AddTrack(AnimProperty::Rotation).Key(0, 0.0f).Key(0.5f, 30.0f);
  react->AddEvent(0.25f, "Voice");
  AnimatorController c;
  c.AddState("Idle");
  c.AddState("Mistake", react);
  // Without this flag a trigger that arrives during the reaction could not restart it.
  c.OnTrigger("Mistake", "Mistake").canTransitionToSelf = true;
  c.AfterEnd("Mistake", "Idle");
  Node avatar("avatar");
  Animator& a = avatar.Add<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
  int voices = 0;
  a.OnClipEvent.Add([&](const std::string& e) { voices += e == "Voice"; });

  a.SetTrigger("Mistake");
  a.Update(0.1f);
  EXPECT_TRUE(a.IsInState("Mistake"));
  EXPECT_FALSE(a.GetBool("Mistake"));  // used up
  // The time goes from 0.1 to 0.3 s and crosses the event at 0.25 s once.
  a.Update(0.2f);
  EXPECT_EQ(voices, 1);
  // A second trigger restarts the reaction from the start.
  a.SetTrigger("Mistake");
  // Restarted, the clip is at 0.1 s of 0.5 s, so 30 * 0.2 = 6 degrees; had it run on to 0.4 s it
  // would show 24.
  a.Update(0.1f);
  EXPECT_NEAR(avatar.Rotation(), 6, 1e-3f);
  a.Update(0.5f);  // the clip ends
  a.Update(0.01f);
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_EQ(voices, 2);
}

TEST(Animator, SpeedZeroFreezesTheFirstFrame) {
  // A letter's hint animation, restarted frozen: it stays on its first frame.
  auto hint = std::make_shared<AnimationClip>();
  hint->loop = true;
  hint->AddTrack(AnimProperty::Scale).Key(0, Vec2{1, 1}).Key(0.3f, Vec2{1.3f, 1.3f}).Key(0.6f, Vec2{1, 1});
  AnimatorController c;
  c.AddState("HintAnim", hint);
  Node letter("character_text");
  // A scale unlike any in the clip, so the check for 1 below proves that Play wrote the first
  // frame even at speed zero.
  letter.SetScale(0.6f);
  Animator& a = letter.Add<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
  a.speed = 0;
  a.Play("HintAnim", 0);
  for (int i = 0; i < 10; ++i) a.Update(0.1f);
  EXPECT_EQ(letter.Scale(), (Vec2{1, 1}));
  a.speed = 1;
  a.Play("HintAnim", 0);
  // Halfway to the key at 0.3 s: 1 + 0.3 * 0.5 = 1.15.
  a.Update(0.15f);
  EXPECT_NEAR(letter.Scale().x, 1.15f, 1e-4f);
  a.Update(0.6f);  // looping: 0.75 s is 0.15 s into the second run
  EXPECT_NEAR(letter.Scale().x, 1.15f, 1e-4f);
}

TEST(Animator, LoopingEventsRepeatAndAStateChangeStopsTheRest) {
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = true;
  // There are no tracks to give a length, so it is set here and each run goes on past the event at
  // 0.5 s.
  clip->duration = 1;
  clip->AddEvent(0, "start").AddEvent(0.5f, "middle");
  AnimatorController c;
  c.AddState("Loop", clip);
  c.AddState("Other");
  Node n("n");
  Animator& a = n.Add<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
  std::vector<std::string> seen;
  a.OnClipEvent.Add([&](const std::string& e) { seen.push_back(e); });
  a.Update(0.6f);
  a.Update(1.0f);  // passes "start" of run 2 and its "middle"
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "middle", "start", "middle"}));

  seen.clear();
  // Added beside the first listener, which goes on recording; this one changes state while events
  // are being raised.
  a.OnClipEvent.Add([&](const std::string& e) {
    if (e == "start") a.Play("Other");
  });
  // From 1.6 to 2.6 s the loop would pass "start" at 2.0 and "middle" at 2.5, but the Play inside
  // the first drops the second.
  a.Update(1.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(a.IsInState("Other"));
}

TEST(Animator, ControllerAndClipsLoadFromContent) {
  const auto j = nlohmann::json::parse(R"({
    "default": "Idle",
    "parameters": {"Enter": "trigger"},
    "states": [
      {"name": "Idle"},
      {"name": "Enter", "clip": {
        "tracks": [{"property": "position", "relative": true,
                    "keys": [{"t": 0, "v": [-200, 0], "ease": "outCubic"}, {"t": 0.4, "v": [0, 0]}]},
                   {"path": "face", "property": "color", "keys": [{"t": 0, "v": "#FF000080"}]}],
        "events": [{"t": 0.4, "name": "Entered"}]}}
    ],
    "transitions": [{"from": "*", "to": "Enter", "trigger": "Enter"},
                    {"from": "Enter", "to": "Idle", "exitTime": 1}]
  })");
  auto c = AnimatorController::FromJson(j, "avatar.json");
  ASSERT_TRUE(c);
  ASSERT_NE(c->FindState("Enter"), nullptr);
  // This reference is used only before the controller is moved into the animator below.
  const AnimationClip& clip = *c->FindState("Enter")->clip;
  EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
  EXPECT_TRUE(clip.tracks[0].relative);

  Node avatar("avatar");
  avatar.SetAnchoredPosition({10, 20});
  Node& face = avatar.CreateChild("face");
  Text& t = face.Add<Text>("x");
  Animator& a = avatar.Add<Animator>(std::make_shared<const AnimatorController>(std::move(*c)));
  // A zero step settles the animator in Idle before the trigger is set.
  a.Update(0);
  a.SetTrigger("Enter");
  // Halfway through 0.4 s, outCubic has covered 1 - 0.5^3 = 0.875 of the way, leaving -200 * 0.125
  // = -25; being relative, it adds to the resting x of 10, giving -15.
  a.Update(0.2f);
  EXPECT_NEAR(avatar.AnchoredPosition().x, 10 - 200 * 0.125f, 1e-3f);
  EXPECT_EQ(t.color, Color::FromBytes(255, 0, 0, 128));
}

TEST(Animator, ContentFaultsNameFileAndField) {
  struct Case {
    const char* json;
    const char* line;
  };
  // Each pair is a faulty controller and the log line it must cause, with the path from the root
  // to the field at fault. Faults inside a clip are logged under AnimationClip, with the state's
  // path in front.
  const Case cases[] = {
      {R"({"states": []})", "[AnimatorController] a.json: states: must be a non-empty list"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "t"}]})",
       "[AnimatorController] a.json: transitions[0].to: must name a state"},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
       "[AnimatorController] a.json: transitions[0]: needs a trigger, a \"when\" condition or an exitTime"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [{"t": 0, "v": 1}]}]}}]})",
       "[AnimationClip] a.json: states[0].clip: tracks[0].property: must be one of position, scale, rotation, opacity, color, active"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 2}]}]}}]})",
       "[AnimationClip] a.json: states[0].clip: tracks[0].keys[1].t: must be later than the key before"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "color", "keys": [{"t": 0, "v": "red"}]}]}}]})",
       "[AnimationClip] a.json: states[0].clip: tracks[0].keys[0].v: does not fit the property"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a line logged by an earlier one cannot satisfy this check.
    Log::Capture cap;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "a.json")) << c.json;
    EXPECT_TRUE(cap.Contains(c.line)) << (cap.Lines().empty() ? std::string("no line") : cap.Lines().front().text);
  }
}

}  // namespace
}  // namespace ui
