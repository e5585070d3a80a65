#pragma once
// The player's comfort settings, kept in the save file beside the sound switches: the
// theme, motion, text size and the three volumes. Each front end applies them (and tells
// the game what the system asks for where a setting follows the system).
#include <array>

struct ComfortSettings {
  enum Theme { kThemeSystem = 0, kThemeLight = 1, kThemeDark = 2 };
  enum Motion { kMotionSystem = 0, kMotionFull = 1, kMotionReduced = 2 };
  enum TextSize { kTextNormal = 0, kTextLarge = 1, kTextLarger = 2 };
  static constexpr std::array<float, 3> kTextScales{1.0f, 1.15f, 1.3f};

  int theme = kThemeSystem;
  int motion = kMotionSystem;
  int textSize = kTextNormal;
  // Percent, 0 to 100.
  int effectsVolume = 100;
  int voicesVolume = 100;
  int musicVolume = 100;

  bool operator==(const ComfortSettings&) const = default;
  // Out-of-range values (a hand-edited file) back to the nearest valid one.
  ComfortSettings Clamped() const;
};
