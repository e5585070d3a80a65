#pragma once
// The named particle effects of the popups and list rows (a coin burst, star bursts, a
// sparkle stream), read from content/particles.json (documented in
// content/particles.README.md). A missing file or preset keeps the built-in tuning.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"

namespace ui {
class Node;
class ParticleEmitter;
}  // namespace ui

// The tuning of one ui::ParticleEmitter, the way content writes it.
struct ParticlePreset {
  std::string picture;  // empty: round dots of colour
  int burstCount = 20;
  float ratePerSecond = 0;
  float duration = 1;
  ui::Vec2 speed{100, 300};  // min, max (pixels per second)
  ui::Vec2 angle{0, 360};    // min, max (degrees clockwise from +x; -90 is up)
  ui::Vec2 lifetime{0.5f, 1};
  ui::Vec2 gravity{0, 600};
  ui::Vec2 angularSpeed{0, 0};
  ui::Color startColor = ui::Color::White();
  ui::Color endColor = ui::Color::White().WithAlpha(0);
  float startSize = 24, endSize = 8;

  void ApplyTo(ui::ParticleEmitter& emitter) const;
  bool operator==(const ParticlePreset&) const = default;
};

class ParticlePresets {
 public:
  static constexpr const char* FileName = "particles.json";
  // The names the game asks for.
  static constexpr const char* RewardStars = "rewardStars";          // the reward popup
  static constexpr const char* YouWinCoins = "youWinCoins";          // the win popup's coin burst
  static constexpr const char* NewFriendStars = "newFriendStars";    // a new avatar
  static constexpr const char* CategoryUnlock = "categoryUnlock";    // a category row unlocked
  static constexpr const char* SpecialSparkles = "specialSparkles";  // a special avatar still to be won

  // The built-in tuning of every name above.
  ParticlePresets();

  // The preset of that name; an unknown name logs an error and gets the emitter's defaults.
  const ParticlePreset& Get(std::string_view name) const;
  std::map<std::string, ParticlePreset, std::less<>> presets;
};

struct ParticlePresetsLoad {
  ParticlePresets presets;
  std::vector<std::string> faults;   // "<file>: <field>: <reason>"
  std::vector<std::string> missing;  // fields and presets left out: the built-in ones serve
  bool ok() const { return faults.empty(); }
};

// A missing file is no fault (the built-in presets serve); every fault is also logged.
ParticlePresetsLoad LoadParticlePresets(const std::string& path);
ParticlePresetsLoad ParseParticlePresets(std::string_view jsonText, const std::string& fileName);

// The one-shot burst the popups and rows share: an emitter of the preset on node that
// plays when the node is switched on, and switches the node off again once its last
// particle is gone. The node starts switched off. presets null: the built-in tuning.
ui::ParticleEmitter& AddParticleBurst(ui::Node& node, const ParticlePresets* presets, std::string_view preset);
// The tuning of a preset (presets null: the built-in one).
const ParticlePreset& PresetOf(const ParticlePresets* presets, std::string_view preset);
