#pragma once
// The device's vibration patterns. Whether the player allows vibration is the game's
// own switch (HapticsController); this service always plays what it is asked.

enum class HapticPattern {
  Default,  // the device's plain vibration
  Vibrate,
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
};

inline const char* HapticPatternName(HapticPattern p) {
  switch (p) {
    case HapticPattern::Default: return "Default";
    case HapticPattern::Vibrate: return "Vibrate";
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
  }
  return "Unknown";
}

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
};
