#pragma once
// A small keyframe animation: tracks of position, scale, rotation, opacity, colour or the
// active flag of the animated node or of nodes below it, and named events at set times.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/Color.h"
#include "ui/Ease.h"
#include "ui/Geometry.h"

namespace ui {

enum class AnimProperty {
  Position,  // anchored position (x, y)
  Scale,     // (x, y)
  Rotation,  // degrees
  Opacity,   // the canvas group's alpha, else the alpha of the Image or Text colour
  Color,     // the Image colour, else the Text colour (r, g, b, a)
  Active,    // on at 0.5 and above
};

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name);

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  // Curve from this key to the next.
  Ease ease = Ease::Linear;
};

struct AnimationTrack {
  // Node below the animated one, as for Node::FindPath; empty = the animated node itself.
  std::string path;
  AnimProperty property = AnimProperty::Position;
  // Position keys are added to the position the node had when the state began.
  bool relative = false;
  std::vector<Keyframe> keys;  // in time order

  // Adds a key in time order (a key at an existing time replaces it).
  AnimationTrack& Key(float time, float value, Ease ease = Ease::Linear);
  AnimationTrack& Key(float time, Vec2 value, Ease ease = Ease::Linear);
  AnimationTrack& Key(float time, const ui::Color& value, Ease ease = Ease::Linear);
  // Value at time t (before the first key: the first value; after the last: the last).
  void Sample(float t, float out[4]) const;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  // Seconds; zero means the time of the last key or event.
  float duration = 0;
  bool loop = false;
  // Decoration only (an avatar idling): held still while ambient motion is held (the
  // player idle, the app in the background), as ambient tweens are.
  bool ambient = false;
  std::vector<AnimationTrack> tracks;
  std::vector<ClipEvent> events;  // in time order

  float Length() const;
  AnimationTrack& AddTrack(AnimProperty property, std::string path = {});
  AnimationClip& AddEvent(float time, std::string eventName);

  // {"duration": s, "loop": bool, "tracks": [{"path", "property", "relative",
  //  "keys": [{"t": s, "v": number | [x, y] | [r, g, b, a] | "#RRGGBB[AA]", "ease": name}]}],
  //  "events": [{"t": s, "name": text}]}. Faults are logged naming `where` and the field.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string_view where);
};

}  // namespace ui
