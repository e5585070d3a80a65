/*
 * Builds keyframe clips, either in code through AddTrack(), Key() and AddEvent() or from JSON
 * through FromJson(), and computes a track's value at a given time. Both ways keep keys in rising
 * time order, which Sample() needs for its binary search and Length() for finding the last key.
 * FromJson() stops at the first fault, so a caller gets a complete clip or none.
 */
#include "ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace ui {

namespace {
// The names accepted in JSON. A new property needs an entry here and a case in ReadValue(), or
// clips using it are refused.
constexpr std::pair<AnimProperty, std::string_view> kProperties[] = {
    {AnimProperty::Position, "position"}, {AnimProperty::Scale, "scale"},
    {AnimProperty::Rotation, "rotation"}, {AnimProperty::Opacity, "opacity"},
    {AnimProperty::Color, "color"},       {AnimProperty::Active, "active"},
};

// Returns nullopt so that the parser can log a fault and give up in one return statement.
std::nullopt_t ClipFault(std::string_view where, const std::string& field, std::string_view reason) {
  Log::Error("[AnimationClip] {}: {}: {}", where, field, reason);
  return std::nullopt;
}

bool IsTime(const nlohmann::json& j) { return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0; }

// Reads a key value for the property into out; false on a value of the wrong shape.
bool ReadValue(const nlohmann::json& v, AnimProperty p, float out[4]) {
  auto num = [](const nlohmann::json& x, float& f) {
    if (!x.is_number() || !std::isfinite(x.get<double>())) return false;
    f = x.get<float>();
    return true;
  };
  switch (p) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
      // A single number sets both axes: 2 becomes (2, 2).
      if (v.is_number()) return num(v, out[0]) && num(v, out[1]);
      return v.is_array() && v.size() == 2 && num(v[0], out[0]) && num(v[1], out[1]);
    case AnimProperty::Rotation:
    case AnimProperty::Opacity:
      return num(v, out[0]);
    case AnimProperty::Active:
      if (v.is_boolean()) {
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        return true;
      }
      // Numbers are accepted beside true and false; Animator::Sample() treats 0.5 and above as on.
      return num(v, out[0]);
    case AnimProperty::Color: {
      if (v.is_string()) {
        const auto c = Color::FromHex(v.get<std::string>());
        if (!c) return false;
        out[0] = c->r, out[1] = c->g, out[2] = c->b, out[3] = c->a;
        return true;
      }
      if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
      // Three components leave the colour opaque; a fourth overwrites this alpha in the loop.
      out[3] = 1;
      for (size_t i = 0; i < v.size(); ++i)
        if (!num(v[i], out[i])) return false;
      return true;
    }
  }
  return false;
}
}  // namespace

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name) {
  for (const auto& [p, n] : kProperties)
    if (n == name) return p;
  return std::nullopt;
}

AnimationTrack& AnimationTrack::Key(float time, float value, Ease ease) {
  Keyframe k;
  k.time = time;
  k.value[0] = value;
  k.ease = ease;
  // Finds the first key that is not earlier than the new one. With keys at 0, 1 and 2, a key at
  // 1.5 goes in before 2, while a key at 1 replaces the one there. Times are compared exactly.
  auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& a, float t) { return a.time < t; });
  if (it != keys.end() && it->time == time) *it = k;
  else keys.insert(it, k);
  return *this;
}

AnimationTrack& AnimationTrack::Key(float time, Vec2 value, Ease ease) {
  // The scalar overload places the key and sets the first component; the key is then found again
  // by its time to fill in the rest.
  Key(time, value.x, ease);
  auto it = std::find_if(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time == time; });
  it->value[1] = value.y;
  return *this;
}

AnimationTrack& AnimationTrack::Key(float time, const ui::Color& value, Ease ease) {
  Key(time, value.r, ease);
  auto it = std::find_if(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time == time; });
  it->value[1] = value.g;
  it->value[2] = value.b;
  it->value[3] = value.a;
  return *this;
}

// Leaves out untouched when the track has no keys, so the caller must set it beforehand or skip
// such tracks.
void AnimationTrack::Sample(float t, float out[4]) const {
  if (keys.empty()) return;
  if (t <= keys.front().time) {
    std::copy(std::begin(keys.front().value), std::end(keys.front().value), out);
    return;
  }
  if (t >= keys.back().time) {
    std::copy(std::begin(keys.back().value), std::end(keys.back().value), out);
    return;
  }
  // The two early returns leave t strictly between the first and last key times, so the search
  // finds a key, and that key has one before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float tt, const Keyframe& k) { return tt < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  // The curve is taken from the earlier key, so the last key's ease has no effect.
  const float f = Evaluate(a.ease, span > 0 ? (t - a.time) / span : 1);
  if (property == AnimProperty::Active) {
    // A switch holds its value until the next key.
    std::copy(std::begin(a.value), std::end(a.value), out);
    return;
  }
  // With linear keys of 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and a value of 12.5.
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

float AnimationClip::Length() const {
  // A set duration wins even when keys or events lie beyond it. Otherwise a last key at 1.5 s and
  // an event at 2 s give a length of 2, and an empty clip gives 0.
  if (duration > 0) return duration;
  float end = 0;
  for (const auto& tr : tracks)
    if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

// The returned reference holds only until the next track is added, since the vector may then move
// its elements.
AnimationTrack& AnimationClip::AddTrack(AnimProperty property, std::string path) {
  tracks.push_back({});
  tracks.back().property = property;
  tracks.back().path = std::move(path);
  return tracks.back();
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
  ClipEvent e{time, std::move(eventName)};
  // Searching for the first later event puts a new one behind those at the same time, so they fire
  // in the order they were added.
  auto it = std::upper_bound(events.begin(), events.end(), time, [](float t, const ClipEvent& x) { return t < x.time; });
  events.insert(it, std::move(e));
  return *this;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string_view where) {
  if (!j.is_object()) return ClipFault(where, "(clip)", "must be an object");
  AnimationClip clip;
  for (const auto& [key, v] : j.items()) {
    if (key == "name") {
      if (!v.is_string()) return ClipFault(where, key, "must be a text");
      clip.name = v.get<std::string>();
    } else if (key == "duration") {
      if (!IsTime(v)) return ClipFault(where, key, "must be a number of seconds, 0 or more");
      clip.duration = v.get<float>();
    } else if (key == "loop") {
      if (!v.is_boolean()) return ClipFault(where, key, "must be true or false");
      clip.loop = v.get<bool>();
    } else if (key == "tracks") {
      if (!v.is_array()) return ClipFault(where, key, "must be a list");
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string field = "tracks[" + std::to_string(i) + "]";
        const auto& tj = v[i];
        if (!tj.is_object()) return ClipFault(where, field, "must be an object");
        std::optional<AnimProperty> prop;
        if (tj.contains("property") && tj["property"].is_string())
          prop = AnimPropertyFromName(tj["property"].get<std::string>());
        if (!prop)
          return ClipFault(where, field + ".property",
                       "must be one of position, scale, rotation, opacity, color, active");
        // The reference stays good while the keys are read, because the next track is added only
        // in the next round.
        AnimationTrack& tr = clip.AddTrack(*prop);
        if (tj.contains("path")) {
          if (!tj["path"].is_string()) return ClipFault(where, field + ".path", "must be a text");
          tr.path = tj["path"].get<std::string>();
        }
        if (tj.contains("relative")) {
          if (!tj["relative"].is_boolean()) return ClipFault(where, field + ".relative", "must be true or false");
          tr.relative = tj["relative"].get<bool>();
        }
        if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
          return ClipFault(where, field + ".keys", "must be a non-empty list");
        // Lies below every time that IsTime() accepts, so a first key at 0 passes.
        float last = -1;
        for (size_t k = 0; k < tj["keys"].size(); ++k) {
          const std::string kf = field + ".keys[" + std::to_string(k) + "]";
          const auto& kj = tj["keys"][k];
          if (!kj.is_object() || !kj.contains("t") || !IsTime(kj["t"]))
            return ClipFault(where, kf + ".t", "must be a number of seconds, 0 or more");
          Keyframe key;
          key.time = kj["t"].get<float>();
          // Times are compared after narrowing to float, so two that round to the same float are
          // refused as well. Keys at 0, 0.5 and 0.5 fail at the third.
          if (key.time <= last) return ClipFault(where, kf + ".t", "must be later than the key before");
          last = key.time;
          if (!kj.contains("v") || !ReadValue(kj["v"], *prop, key.value))
            return ClipFault(where, kf + ".v", "does not fit the property");
          if (kj.contains("ease")) {
            std::optional<Ease> e;
            if (kj["ease"].is_string()) e = EaseFromName(kj["ease"].get<std::string>());
            if (!e) return ClipFault(where, kf + ".ease", "unknown curve");
            key.ease = *e;
          }
          // The order has just been checked, so the key can be appended without the search in
          // Key().
          tr.keys.push_back(key);
        }
      }
    } else if (key == "events") {
      if (!v.is_array()) return ClipFault(where, key, "must be a list");
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string field = "events[" + std::to_string(i) + "]";
        const auto& ej = v[i];
        if (!ej.is_object() || !ej.contains("t") || !IsTime(ej["t"]))
          return ClipFault(where, field + ".t", "must be a number of seconds, 0 or more");
        if (!ej.contains("name") || !ej["name"].is_string() || ej["name"].get<std::string>().empty())
          return ClipFault(where, field + ".name", "must be a non-empty text");
        // Unlike keys, events may be listed in any order, as AddEvent() sorts them in.
        clip.AddEvent(ej["t"].get<float>(), ej["name"].get<std::string>());
      }
    } else {
      // A misspelt clip field fails the load instead of being ignored. Extra fields inside a
      // track, key or event are not checked.
      return ClipFault(where, key, "unknown field");
    }
  }
  return clip;
}

}  // namespace ui
