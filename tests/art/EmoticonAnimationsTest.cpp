// The avatars' reaction animations, played on a real Animator the way the emoticon
// popup drives them: "Hide" and the reaction's bool together, the previous bool cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/CatalogLoader.h"
#include "platform/Log.h"
#include "ui/Animator.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "popups/EmoticonAnimations.h"
#include "ShippedCatalog.h"

namespace {


// The popup's side of the protocol, with the picture index it would show.
struct Stage {
  ui::Node node{"charImage"};
  ui::Animator* animator;
  // The bool Show set last, empty until the first Show. End clears it but does not forget it, so
  // clearing twice does no harm.
  std::string last;
  std::vector<int> sprites;
  int ends = 0;

  explicit Stage(std::shared_ptr<const ui::AnimatorController> c) {
    node.Add<ui::Image>();
    // A position other than the origin, so a clip that moved the node would show up in the checks
    // further down.
    node.SetAnchoredPosition({12, 34});
    animator = &node.Add<ui::Animator>(std::move(c));
    // Fails the test on any event name Dispatch does not know. The handler captures this, so a
    // Stage must stay where it was constructed.
    animator->OnClipEvent += [this](const std::string& e) {
      EXPECT_TRUE(emoticon::Dispatch(e, [this](int i) { sprites.push_back(i); }, [this] { End(); })) << e;
    };
  }
  void End() {
    ++ends;
    if (!last.empty()) animator->SetBool(last, false);
  }
  void Show(std::string_view trigger) {
    // The old bool is cleared before the new one is set. Showing "Clear" twice in a row needs this
    // order: cleared afterwards, the bool would end up false and the second jump would not start.
    End();
    animator->SetTrigger(emoticon::kHide);
    animator->SetBool(trigger, true);
    last = std::string(trigger);
  }
  void Run(float seconds) {
    // Advances in frames of 1/60 s, as a running game would, instead of one long step; Run(0.05f)
    // is about three of them.
    for (float t = 0; t < seconds; t += 1.0f / 60) animator->Update(1.0f / 60);
  }
  float Opacity() const { return node.Get<ui::Image>()->color.a; }
  bool AtRest() const {
    return std::abs(node.Scale().x - 1) < 0.05f && std::abs(node.Scale().y - 1) < 0.05f &&
           std::abs(node.Rotation()) < 3.0f && Opacity() == 1.0f;
  }
};

// Simply the first avatar of the catalog, whatever its name.
std::shared_ptr<const ui::AnimatorController> Mia() { return emoticon::For(ShippedCatalog().charInfos.front()); }

TEST(EmoticonAnimations, EveryAvatarHasTheParametersAndStatesTheGameUses) {
  for (const auto* list : {&ShippedCatalog().charInfos, &ShippedCatalog().dailyCharInfos})
    for (const auto& ch : *list) {
      SCOPED_TRACE(ch.charName);
      const auto c = emoticon::For(ch);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c, emoticon::For(ch));  // built once, shared
      ui::Node n;
      auto& a = n.Add<ui::Animator>(c);
      for (const char* p : {"Enter", "Idle", "Mistake", "Clear", "Exit", "Hide"}) EXPECT_TRUE(a.HasParameter(p)) << p;
      for (const char* s : {"Hidden", "Enter", "Idle", "Mistake", "Clear", "Exit"}) EXPECT_NE(c->FindState(s), nullptr) << s;
      EXPECT_EQ(c->DefaultState()->name, "Hidden");
    }
  // Same shape, own character.
  const auto& chars = ShippedCatalog().charInfos;
  std::set<std::pair<float, float>> motions;
  // The set merges avatars with equal speed and amplitude, so the check below wants distinct pairs
  // for more than half of them: at least 8 for 14 avatars.
  for (const auto& ch : chars) motions.insert({emoticon::MotionFor(ch.charName).speed, emoticon::MotionFor(ch.charName).amplitude});
  EXPECT_GT(motions.size(), chars.size() / 2);
}

TEST(EmoticonAnimations, EachReactionPlaysItsPictureAndSettles) {
  const struct {
    const char* trigger;
    int picture;        // EmoticonInfo::IndexType shown first
    const char* after;  // state once the reaction is over
    int restPicture;
  } cases[] = {
      {"Enter", 0, "Idle", 1}, {"Idle", 1, "Idle", 1}, {"Mistake", 2, "Idle", 1},
      {"Clear", 3, "Idle", 1}, {"Exit", 7, "Hidden", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Log::Capture cap;
    Stage s(Mia());
    s.Show(c.trigger);
    // Short enough to stop inside the reaction, before it hands over to the state in after.
    s.Run(0.05f);
    EXPECT_EQ(s.animator->CurrentState(), c.trigger);
    ASSERT_FALSE(s.sprites.empty());
    EXPECT_EQ(s.sprites.front(), c.picture);
    s.Run(3);
    EXPECT_EQ(s.animator->CurrentState(), c.after);
    EXPECT_EQ(s.sprites.back(), c.restPicture);
    // The bool must have been cleared by the clip's end event by now, since nothing else here
    // calls End. "Idle" is let off because it is itself the resting state.
    EXPECT_FALSE(s.animator->GetBool(c.trigger) && std::string(c.trigger) != "Idle");
    if (std::string(c.after) == "Hidden") EXPECT_EQ(s.Opacity(), 0.0f);
    else EXPECT_TRUE(s.AtRest());
    EXPECT_EQ(s.node.AnchoredPosition(), (ui::Vec2{12, 34}));
    EXPECT_FALSE(cap.ContainsPrefix("[Animator]"));
  }
}

TEST(EmoticonAnimations, ReactionsInterruptEachOtherCleanly) {
  Stage s(Mia());
  s.Show("Enter");
  s.Run(2);
  ASSERT_EQ(s.animator->CurrentState(), "Idle");
  // Words found in quick succession restart the jump; a mistake cuts into it.
  s.Show("Clear");
  s.Run(0.2f);
  s.Show("Clear");
  s.Run(0.1f);
  EXPECT_EQ(s.animator->CurrentState(), "Clear");
  s.Show("Mistake");
  s.Run(0.05f);
  EXPECT_EQ(s.animator->CurrentState(), "Mistake");
  EXPECT_EQ(s.sprites.back(), 2);
  s.Run(2);
  EXPECT_EQ(s.animator->CurrentState(), "Idle");
  EXPECT_TRUE(s.AtRest());
  EXPECT_EQ(s.node.AnchoredPosition(), (ui::Vec2{12, 34}));
  // A cleared board: the clear and the exit reaction come in the same frame; the avatar
  // bows out and stays hidden until it enters again.
  s.Show("Clear");
  // No frame runs between the two calls. This one clears the bool of "Clear" again, so the
  // animator's next update finds only "Exit" set.
  s.Show("Exit");
  s.Run(0.05f);
  EXPECT_EQ(s.animator->CurrentState(), "Exit");
  s.Run(5);
  EXPECT_EQ(s.animator->CurrentState(), "Hidden");
  EXPECT_EQ(s.Opacity(), 0.0f);
  s.Show("Enter");
  s.Run(0.05f);
  EXPECT_EQ(s.animator->CurrentState(), "Enter");
  s.Run(2);
  EXPECT_TRUE(s.AtRest());
}

TEST(EmoticonAnimations, AnIdleAvatarDozesOffAndWakesAgain) {
  Stage s(Mia());
  s.Show("Idle");
  s.Run(1);
  ASSERT_EQ(s.sprites.back(), 1);
  const float speed = emoticon::MotionFor(ShippedCatalog().charInfos.front().charName).speed;
  // Dividing by the avatar's speed turns clip time into real time: at speed 2 the 13 s pass in
  // 6.5. With the 1 s already run this lands in the doze, and the next 7 reach past it.
  s.Run(13.0f / speed);
  EXPECT_EQ(s.sprites.back(), 4);  // Delay: zzz
  s.Run(7.0f / speed);
  EXPECT_EQ(s.sprites.back(), 1);
  EXPECT_EQ(s.animator->CurrentState(), "Idle");
}

TEST(EmoticonAnimations, ClipEventNamesRoundTrip) {
  for (int i : {0, 3, 7, 12}) {
    const auto e = emoticon::ParseClipEvent(emoticon::ChangeSpriteEventName(i));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, emoticon::ClipEvent::Kind::ChangeSprite);
    EXPECT_EQ(e->index, i);
  }
  EXPECT_EQ(emoticon::ParseClipEvent("ChangeSpriteAnimationEvent(-1)")->index, -1);  // the popup reports it
  EXPECT_EQ(emoticon::ParseClipEvent("EndAnimationEvent")->kind, emoticon::ClipEvent::Kind::End);
  // Each breaks the form in one way: no text, no brackets, no number, no closing bracket, a letter
  // after the digits, a number too large for a 32-bit int, text after a complete name.
  for (const char* bad : {"", "ChangeSpriteAnimationEvent", "ChangeSpriteAnimationEvent()", "ChangeSpriteAnimationEvent(3",
                          "ChangeSpriteAnimationEvent(3x)", "ChangeSpriteAnimationEvent(99999999999)", "EndAnimationEvent2"})
    EXPECT_FALSE(emoticon::ParseClipEvent(bad)) << bad;
}

}  // namespace
