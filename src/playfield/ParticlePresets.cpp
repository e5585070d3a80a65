/*
 * Supplies the tuning of named particle effects and puts it on emitters. Parsing begins with the
 * full built-in set and reads each preset of the file into a copy, which replaces the stored one
 * only if it raised no fault, so a bad entry costs that one preset alone. PresetOf picks between a
 * loaded set and the built-in one, and AddParticleBurst turns the chosen preset into an emitter
 * with a timer on a node.
 */
#include "playfield/ParticlePresets.h"

#include <fmt/format.h>

#include <filesystem>

#include "look/MenuLook.h"
#include "platform/Log.h"
#include "platform/SettingsReader.h"
#include "ui/Node.h"
#include "ui/ParticleEmitter.h"
#include "playfield/ParticleTimerDeactivate.h"

namespace {

const char* const kParticlePresetsTag = "[ParticlePresets]";

// Fields not set here keep the defaults of ParticlePreset: the reward stars, for example, keep a
// speed of 100 to 300 and a lifetime of 0.5 to 1 second.
std::map<std::string, ParticlePreset, std::less<>> BuiltIn() {
  std::map<std::string, ParticlePreset, std::less<>> m;
  ParticlePreset& reward = m[ParticlePresets::RewardStars];
  reward.picture = "star";
  reward.burstCount = 14;
  reward.duration = 0.1f;
  reward.gravity = {0, 200};
  reward.startSize = 30;
  reward.endSize = 10;

  ParticlePreset& coins = m[ParticlePresets::YouWinCoins];
  coins.picture = "coin";
  coins.burstCount = 18;
  coins.duration = 0.1f;
  coins.speed = {220, 420};
  // Angles run clockwise from +x, so 270 is straight up and the coins fan out up to 70 degrees to
  // either side of it.
  coins.angle = {200, 340};
  coins.lifetime = {0.6f, 1.0f};
  coins.startSize = 34;
  coins.endSize = 18;

  ParticlePreset& friendStars = m[ParticlePresets::NewFriendStars];
  friendStars.picture = "star";
  friendStars.burstCount = 36;
  friendStars.duration = 0.2f;
  friendStars.speed = {220, 480};
  friendStars.lifetime = {0.6f, 1.1f};
  friendStars.angularSpeed = {-180, 180};
  friendStars.startColor = menu::colors::kSun;
  friendStars.endColor = menu::colors::kRose.WithAlpha(0);
  friendStars.startSize = 34;
  friendStars.endSize = 10;

  ParticlePreset& unlock = m[ParticlePresets::CategoryUnlock];
  unlock.picture = "star";
  unlock.burstCount = 24;
  unlock.duration = 0.2f;
  unlock.speed = {160, 360};
  unlock.lifetime = {0.5f, 0.9f};
  unlock.startColor = menu::colors::kSun;
  unlock.endColor = menu::colors::kCoral.WithAlpha(0);
  unlock.startSize = 30;
  unlock.endSize = 10;

  ParticlePreset& sparkles = m[ParticlePresets::SpecialSparkles];
  sparkles.picture = "sparkle";
  sparkles.burstCount = 3;
  sparkles.ratePerSecond = 5;
  // About eleven and a half days, so the stream in effect never ends by itself. It is also the
  // largest duration the reader accepts.
  sparkles.duration = 1e6f;
  sparkles.speed = {20, 70};
  sparkles.gravity = {0, -20};
  sparkles.lifetime = {0.8f, 1.4f};
  sparkles.angularSpeed = {-90, 90};
  sparkles.startColor = menu::colors::kSun;
  sparkles.endColor = menu::colors::kPaper.WithAlpha(0);
  sparkles.startSize = 30;
  sparkles.endSize = 8;
  return m;
}

// Reads the members of one preset.
class PresetReader {
 public:
  PresetReader(SettingsReader& r) : r_(r) {}

  // The readers hold references to the fields of p and write into them when they run, so p must
  // outlive the returned list.
  SettingsReader::Members Members(ParticlePreset& p) {
    return {{"picture", r_.Text(p.picture)},
            {"burstCount", r_.Whole(p.burstCount, 0, 1000)},
            {"ratePerSecond", r_.Number(p.ratePerSecond, 0, 1000)},
            {"duration", r_.Number(p.duration, 0, 1e6)},
            {"speed", Range(p.speed, 0, 10000)},
            {"angle", Range(p.angle, -720, 720)},
            {"lifetime", Range(p.lifetime, 0, 60)},
            {"gravity", Pair(p.gravity, -10000, 10000)},
            {"angularSpeed", Range(p.angularSpeed, -10000, 10000)},
            {"startColor", Colour(p.startColor)},
            {"endColor", Colour(p.endColor)},
            {"startSize", r_.Number(p.startSize, 0, 1000)},
            {"endSize", r_.Number(p.endSize, 0, 1000)}};
  }

 private:
  // Both bounds are inclusive, and out is written only when the whole pair passes. With ordered
  // set, [480, 220] is a fault although each number is in range, while equal ends are allowed.
  SettingsReader::Member Pair(ui::Vec2& out, double lo, double hi, bool ordered = false) {
    return [this, &out, lo, hi, ordered](const SettingsReader::Json& v, const std::string& field) {
      const auto in = [&](const SettingsReader::Json& n) {
        return n.is_number() && n.get<double>() >= lo && n.get<double>() <= hi;
      };
      if (!v.is_array() || v.size() != 2 || !in(v[0]) || !in(v[1])) {
        r_.Fault(field, fmt::format("must be a list of two numbers from {} to {}", lo, hi));
      } else if (ordered && v[0].get<double>() > v[1].get<double>()) {
        r_.Fault(field, "must be [least, most]");
      } else {
        out = {v[0].get<float>(), v[1].get<float>()};
      }
    };
  }
  SettingsReader::Member Range(ui::Vec2& out, double lo, double hi) { return Pair(out, lo, hi, true); }
  SettingsReader::Member Colour(ui::Color& out) {
    return [this, &out](const SettingsReader::Json& v, const std::string& field) {
      // The type is tested first, so a value that is not a string becomes a fault without reaching
      // FromHex.
      const auto c = v.is_string() ? ui::Color::FromHex(v.get<std::string>()) : std::nullopt;
      if (!c) r_.Fault(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      else out = *c;
    };
  }

  SettingsReader& r_;
};

}  // namespace

// The paired fields unpack as x for the minimum and y for the maximum. Whether the emitter plays
// on enable is not part of a preset and is left to the caller.
void ParticlePreset::ApplyTo(ui::ParticleEmitter& e) const {
  e.picture = picture;
  e.burstCount = burstCount;
  e.ratePerSecond = ratePerSecond;
  e.duration = duration;
  e.speedMin = speed.x;
  e.speedMax = speed.y;
  e.angleMin = angle.x;
  e.angleMax = angle.y;
  e.lifetimeMin = lifetime.x;
  e.lifetimeMax = lifetime.y;
  e.gravity = gravity;
  e.angularSpeedMin = angularSpeed.x;
  e.angularSpeedMax = angularSpeed.y;
  e.startColor = startColor;
  e.endColor = endColor;
  e.startSize = startSize;
  e.endSize = endSize;
}

ParticlePresets::ParticlePresets() : presets(BuiltIn()) {}

const ParticlePreset& ParticlePresets::Get(std::string_view name) const {
  if (auto it = presets.find(name); it != presets.end()) return it->second;
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const ParticlePreset fallback;
  Log::Error("{} There is no particle preset {}.", kParticlePresetsTag, name);
  return fallback;
}

ParticlePresetsLoad ParseParticlePresets(std::string_view jsonText, const std::string& fileName) {
  ParticlePresetsLoad load;
  // The reader is handed the lists inside load, so its findings are already in the result at each
  // early return.
  SettingsReader r(fileName, load.faults, kParticlePresetsTag, &load.missing);
  if (!r.Parse(jsonText)) return load;
  r.OnlyMembers({"presets"});
  const auto it = r.Root().find("presets");
  if (it == r.Root().end()) {
    load.missing.push_back(fileName + ": presets: is missing");
    return load;
  }
  if (!it->is_object()) {
    r.Fault("presets", "must be an object of named presets");
    return load;
  }
  PresetReader reader(r);
  for (const auto& [name, value] : it->items()) {
    const std::string field = "presets." + name;
    if (!value.is_object()) {
      r.Fault(field, "must be an object");
      continue;
    }
    // A preset read over the built-in one of its name, so a field left out keeps it.
    ParticlePreset preset = load.presets.presets.count(name) ? load.presets.presets[name] : ParticlePreset{};
    // The fault count before and after reading tells whether this preset was good. One bad field
    // drops the whole entry, its valid fields included, and the set keeps what it had under that
    // name.
    const size_t before = load.faults.size();
    r.Object(value, field, reader.Members(preset));
    if (load.faults.size() == before) load.presets.presets[name] = preset;
  }
  // Only the built-in names are looked for; other names in the file are accepted as extra presets.
  // A preset that is present but faulty is not reported as missing too.
  for (const auto& [name, preset] : ParticlePresets().presets) {
    (void)preset;
    if (!it->contains(name)) load.missing.push_back(fileName + ": presets." + name + ": is missing");
  }
  return load;
}

ParticlePresetsLoad LoadParticlePresets(const std::string& path) {
  std::error_code ec;
  // The error code overload does not throw; a path that cannot be examined counts as absent and
  // gives the built-in set without a fault.
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string name = std::filesystem::path(path).filename().string();
  std::string text;
  if (!SettingsReader::ReadFile(path, text)) {
    ParticlePresetsLoad load;
    SettingsReader(name, load.faults, kParticlePresetsTag).Fault("(file)", "cannot be read");
    return load;
  }
  return ParseParticlePresets(text, name);
}

const ParticlePreset& PresetOf(const ParticlePresets* presets, std::string_view preset) {
  // One built-in set, made on first use, serves every caller without presets. When presets is
  // given, the reference returned may point into its map and lasts no longer than that entry.
  static const ParticlePresets builtIn;
  return (presets ? *presets : builtIn).Get(preset);
}

ui::ParticleEmitter& AddParticleBurst(ui::Node& node, const ParticlePresets* presets, std::string_view preset) {
  auto& emitter = node.Add<ui::ParticleEmitter>();
  // The tuning goes on before the node can run, because the timer takes its length from the
  // emitter at its first update: the win coins give 0.1 + 1.0 = 1.1 seconds.
  PresetOf(presets, preset).ApplyTo(emitter);
  emitter.playOnEnable = true;
  auto& off = node.Add<ParticleTimerDeactivate>();
  off.particleSystem = node.Handle();
  node.SetActive(false);
  return emitter;
}
