/*
 * Clamps a copy, leaving the original unchanged: theme, motion and text size to 0..2, volumes to
 * 0..100, so textSize can index kTextScales.
 */
#include "core/ComfortSettings.h"

#include <algorithm>

ComfortSettings ComfortSettings::Clamped() const {
  ComfortSettings c = *this;
  c.theme = std::clamp(c.theme, 0, 2);
  c.motion = std::clamp(c.motion, 0, 2);
  c.textSize = std::clamp(c.textSize, 0, 2);
  c.effectsVolume = std::clamp(c.effectsVolume, 0, 100);
  c.voicesVolume = std::clamp(c.voicesVolume, 0, 100);
  c.musicVolume = std::clamp(c.musicVolume, 0, 100);
  return c;
}
