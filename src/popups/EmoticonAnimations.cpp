/*
 * Builds in code the animations of an avatar that enters, idles, reacts and leaves. For picks a
 * cached controller or has Build make one, using a speed and an amplitude that MotionFor derives
 * from the avatar's name. Build scales the clips by the amplitude and links their states with
 * transitions. The clips also carry named events for changing the picture and for reaching the
 * end; Dispatch parses such a name and calls the matching handler.
 */
#include "popups/EmoticonAnimations.h"

#include <charconv>
#include <map>

namespace emoticon {

namespace {

using catalog::EmoticonInfo;
using ui::AnimationClip;
using ui::AnimProperty;
using ui::Ease;
using ui::Vec2;

int Index(EmoticonInfo::IndexType t) { return static_cast<int>(t); }

// Every clip starts from a full pose of its own, so it looks the same whichever state
// it interrupts.
struct ClipBuilder {
  AnimationClip clip;
  ui::AnimationTrack* scale;
  ui::AnimationTrack* rotation;
  ui::AnimationTrack* opacity;

  // Adds the tracks in the order scale, rotation, opacity; the indexes 0, 1 and 2 below rely on
  // that order.
  explicit ClipBuilder(std::string name) {
    clip.name = std::move(name);
    clip.AddTrack(AnimProperty::Scale);
    clip.AddTrack(AnimProperty::Rotation);
    clip.AddTrack(AnimProperty::Opacity);
    // Only now: adding a track may move the others.
    scale = &clip.tracks[0];
    rotation = &clip.tracks[1];
    opacity = &clip.tracks[2];
  }
  // A copy would hold track pointers that still lead into the first builder's clip.
  ClipBuilder(const ClipBuilder&) = delete;

  // Moves the clip out, so this is the last call on a builder; the track pointers must not be used
  // afterwards.
  std::shared_ptr<const AnimationClip> Done(float duration) {
    clip.duration = duration;
    return std::make_shared<const AnimationClip>(std::move(clip));
  }
};

std::shared_ptr<const AnimationClip> HiddenClip() {
  ClipBuilder b("Hidden");
  b.scale->Key(0, Vec2{0, 0});
  b.rotation->Key(0, 0.0f);
  b.opacity->Key(0, 0.0f);
  return b.Done(0.1f);
}

// Width and height are pushed in opposite directions: with a = 1 the pose at 0.55 s is 1.06 wide
// and 0.94 tall. Movement ends at 0.8 s, and the pose is held until the end event at 1.4 s.
std::shared_ptr<const AnimationClip> EnterClip(float a) {
  ClipBuilder b("Enter");
  b.scale->Key(0, Vec2{0.2f, 0.2f}, Ease::OutBack)
      .Key(0.45f, Vec2{1, 1}, Ease::OutQuad)
      .Key(0.55f, Vec2{1 + 0.06f * a, 1 - 0.06f * a}, Ease::InOutQuad)
      .Key(0.68f, Vec2{1 - 0.03f * a, 1 + 0.03f * a}, Ease::InOutQuad)
      .Key(0.8f, Vec2{1, 1});
  b.rotation->Key(0, -12 * a, Ease::OutCubic).Key(0.45f, 0.0f);
  b.opacity->Key(0, 0.0f).Key(0.2f, 1.0f);
  b.clip.AddEvent(0, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Enter)));
  b.clip.AddEvent(1.4f, std::string(kEndAnimationEvent));
  return b.Done(1.4f);
}

// Breathing and a little sway while awake; after a while the avatar leans over and dozes.
constexpr float kBreath = 1.6f;
// Keep this even, because the sway below is laid out over pairs of breaths. Eight breaths of 1.6 s
// put the doze at 12.8 s, and the four after it end the loop at 19.2 s.
constexpr int kAwakeBreaths = 8;
constexpr int kDozeBreaths = 4;

std::shared_ptr<const AnimationClip> IdleClip(float a) {
  ClipBuilder b("Idle");
  b.clip.loop = true;
  b.clip.ambient = true;
  const float dozeAt = kBreath * kAwakeBreaths;
  const float length = kBreath * (kAwakeBreaths + kDozeBreaths);
  for (int k = 0; k < kAwakeBreaths + kDozeBreaths; ++k) {
    const float t = kBreath * static_cast<float>(k);
    // With a = 1 the fullest breath is 1.028 tall while awake and 1 + 0.028 * 1.6 = 1.0448 while
    // dozing.
    const float depth = k < kAwakeBreaths ? 1.0f : 1.6f;  // slower, deeper breaths asleep
    b.scale->Key(t, Vec2{1, 1}, Ease::InOutQuad)
        .Key(t + kBreath / 2, Vec2{1 - 0.012f * a * depth, 1 + 0.028f * a * depth}, Ease::InOutQuad);
  }
  b.scale->Key(length, Vec2{1, 1});
  // One sway, right and then left, spans two breaths or 3.2 s. The fourth starts at 9.6 s and
  // leans left at 12.0 s; the upright key that completes it is the one at dozeAt, added after the
  // loop.
  for (int k = 0; k < kAwakeBreaths / 2; ++k) {
    const float t = 2 * kBreath * static_cast<float>(k);
    b.rotation->Key(t, 0.0f, Ease::InOutQuad)
        .Key(t + kBreath / 2, 2 * a, Ease::InOutQuad)
        .Key(t + kBreath, 0.0f, Ease::InOutQuad)
        .Key(t + 1.5f * kBreath, -2 * a, Ease::InOutQuad);
  }
  // The lean is reached at 13.6 s, held until 18.4 s and undone by 19.2 s. Ending upright matches
  // the first key, so the loop restarts without a jump.
  b.rotation->Key(dozeAt, 0.0f, Ease::InOutQuad)
      .Key(dozeAt + kBreath / 2, 6 * a)
      .Key(length - kBreath / 2, 6 * a, Ease::InOutQuad)
      .Key(length, 0.0f);
  b.opacity->Key(0, 1.0f);
  b.clip.AddEvent(0, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Idle)));
  b.clip.AddEvent(dozeAt, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Delay)));
  return b.Done(length);
}

std::shared_ptr<const AnimationClip> MistakeClip(float a) {
  ClipBuilder b("Mistake");
  b.scale->Key(0, Vec2{1, 1}, Ease::OutQuad)
      .Key(0.08f, Vec2{1 + 0.04f * a, 1 - 0.06f * a}, Ease::InOutQuad)
      .Key(0.46f, Vec2{1, 1});
  // The swings shrink from 10 to 8 to 4 degrees before a = 1 scaling or any other, and stop at
  // 0.46 s together with the scale; the rest of the second only holds the pose.
  const struct { float t, degrees; } shake[] = {{0, 0}, {0.06f, -10}, {0.14f, 10}, {0.22f, -8}, {0.30f, 8}, {0.38f, -4}, {0.46f, 0}};
  for (const auto& k : shake) b.rotation->Key(k.t, k.degrees * a, Ease::InOutQuad);
  b.opacity->Key(0, 1.0f);
  b.clip.AddEvent(0, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Mistake)));
  b.clip.AddEvent(1.0f, std::string(kEndAnimationEvent));
  return b.Done(1.0f);
}

std::shared_ptr<const AnimationClip> ClearClip(float a) {
  ClipBuilder b("Clear");
  // Crouch, spring up tall, land with a squash, settle.
  b.scale->Key(0, Vec2{1, 1}, Ease::OutQuad)
      .Key(0.12f, Vec2{1 + 0.12f * a, 1 - 0.14f * a}, Ease::OutQuad)
      .Key(0.3f, Vec2{1 - 0.08f * a, 1 + 0.18f * a}, Ease::InOutQuad)
      .Key(0.45f, Vec2{1 + 0.06f * a, 1 - 0.06f * a}, Ease::InOutQuad)
      .Key(0.6f, Vec2{1, 1});
  b.rotation->Key(0, 0.0f, Ease::InOutQuad)
      .Key(0.3f, 6 * a, Ease::InOutQuad)
      .Key(0.45f, -6 * a, Ease::InOutQuad)
      .Key(0.6f, 0.0f);
  b.opacity->Key(0, 1.0f);
  b.clip.AddEvent(0, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Found)));
  b.clip.AddEvent(1.1f, std::string(kEndAnimationEvent));
  return b.Done(1.1f);
}

std::shared_ptr<const AnimationClip> ExitClip(float a) {
  ClipBuilder b("Exit");
  b.scale->Key(0, Vec2{1, 1}, Ease::OutQuad)
      .Key(0.25f, Vec2{1 + 0.04f * a, 1 - 0.05f * a}, Ease::InQuad)
      .Key(0.9f, Vec2{0.7f, 0.7f});
  b.rotation->Key(0, 0.0f, Ease::OutQuad).Key(0.3f, -5 * a, Ease::InQuad).Key(0.9f, 14 * a);
  // Fully opaque until 0.35 s, then faded out by 0.9 s, where the end event fires; AfterEnd in
  // Build then leads to the hidden state.
  b.opacity->Key(0, 1.0f).Key(0.35f, 1.0f, Ease::InQuad).Key(0.9f, 0.0f);
  b.clip.AddEvent(0, ChangeSpriteEventName(Index(EmoticonInfo::IndexType::Exit)));
  b.clip.AddEvent(0.9f, std::string(kEndAnimationEvent));
  return b.Done(0.9f);
}

// ASCII capitals are folded to lower case first, so "Bear" and "bear" give the same value. The
// multiplication is meant to wrap, which is well defined for uint32_t.
uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : s) h = (h ^ (ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch)) * 16777619u;
  return h;
}

}  // namespace

std::string ChangeSpriteEventName(int index) {
  return std::string(kChangeSpriteEvent) + "(" + std::to_string(index) + ")";
}

// Reverses ChangeSpriteEventName: the prefix followed by "(3)" gives index 3. Empty brackets,
// trailing characters as in "(3x)" and numbers too large for an int all give nullopt.
std::optional<ClipEvent> ParseClipEvent(std::string_view name) {
  if (name == kEndAnimationEvent) return ClipEvent{ClipEvent::Kind::End, 0};
  if (!name.starts_with(kChangeSpriteEvent)) return std::nullopt;
  name.remove_prefix(kChangeSpriteEvent.size());
  // The size test must come first, since front and back are undefined on an empty view.
  if (name.size() < 3 || name.front() != '(' || name.back() != ')') return std::nullopt;
  const std::string_view digits = name.substr(1, name.size() - 2);
  int index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return ClipEvent{ClipEvent::Kind::ChangeSprite, index};
}

// The result tells whether the name was recognised, not whether a handler ran: an empty handler is
// skipped and the answer is still true.
bool Dispatch(std::string_view eventName, const std::function<void(int)>& changeSprite,
              const std::function<void()>& end) {
  const auto e = ParseClipEvent(eventName);
  if (!e) return false;
  if (e->kind == ClipEvent::Kind::End) {
    if (end) end();
  } else if (changeSprite) {
    changeSprite(e->index);
  }
  return true;
}

Motion MotionFor(std::string_view charName) {
  const uint32_t h = Hash(charName);
  // Maps the low byte to 0 to 1, and the next line does the same with the second byte. Bytes of 51
  // each give 0.2, hence 0.95 and 0.92 below; the full ranges are 0.9 to 1.15 and 0.85 to 1.2.
  const float s = static_cast<float>(h & 0xFF) / 255.0f;
  const float m = static_cast<float>((h >> 8) & 0xFF) / 255.0f;
  return {0.9f + 0.25f * s, 0.85f + 0.35f * m};
}

std::shared_ptr<const ui::AnimatorController> Build(const Motion& motion) {
  auto c = std::make_shared<ui::AnimatorController>();
  const float a = motion.amplitude;
  c->AddState(std::string(kHiddenState), HiddenClip());
  c->AddState(std::string(kEnter), EnterClip(a));
  c->AddState(std::string(kIdle), IdleClip(a));
  c->AddState(std::string(kMistake), MistakeClip(a));
  c->AddState(std::string(kClear), ClearClip(a));
  c->AddState(std::string(kExit), ExitClip(a));
  for (auto& s : c->states) s.speed = motion.speed;
  c->defaultState = std::string(kHiddenState);

  for (std::string_view p : {kEnter, kIdle, kMistake, kClear, kExit})
    c->parameters.push_back({std::string(p), false, false});
  c->parameters.push_back({std::string(kHide), true, false});

  using Cond = ui::AnimatorCondition;
  for (std::string_view p : {kEnter, kIdle, kMistake, kClear, kExit}) {
    // The same reaction again starts over.
    ui::AnimatorTransition t;
    t.to = std::string(p);
    // Both conditions are needed: the trigger asks for the interruption and the parameter names
    // the reaction that follows.
    t.conditions = {{Cond::Kind::Trigger, std::string(kHide)}, {Cond::Kind::IsTrue, std::string(p)}};
    t.canTransitionToSelf = true;
    c->transitions.push_back(std::move(t));
  }
  for (std::string_view p : {kEnter, kIdle, kMistake, kClear, kExit}) {
    ui::AnimatorTransition t;
    t.from = std::string(kHiddenState);
    t.to = std::string(p);
    // From the hidden state the parameter alone is enough, with no Hide trigger.
    t.conditions = {{Cond::Kind::IsTrue, std::string(p)}};
    c->transitions.push_back(std::move(t));
  }
  // "Hide" on its own, or with a parameter no state answers: the avatar leaves the stage
  // and the trigger is used up rather than left waiting.
  c->OnTrigger(std::string(kHide), std::string(kHiddenState)).canTransitionToSelf = true;
  // Idle is where Enter, Mistake and Clear come to rest; it loops and has no follow-up of its own.
  c->AfterEnd(std::string(kEnter), std::string(kIdle));
  c->AfterEnd(std::string(kMistake), std::string(kIdle));
  c->AfterEnd(std::string(kClear), std::string(kIdle));
  c->AfterEnd(std::string(kExit), std::string(kHiddenState));
  return c;
}

std::shared_ptr<const ui::AnimatorController> For(const catalog::CharInfo& info) {
  static std::map<std::string, std::shared_ptr<const ui::AnimatorController>, std::less<>> cache;
  // Avatars naming the same controller share one cached entry, with the motion of whichever was
  // asked for first. Without a controller name, the avatar's own name is the key.
  const std::string& key = info.runtimeAnimatorController.empty() ? info.charName : info.runtimeAnimatorController;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Build(MotionFor(info.charName))).first;
  return it->second;
}

}  // namespace emoticon
