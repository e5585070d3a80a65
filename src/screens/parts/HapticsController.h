#pragma once
// The player's vibration switch in front of the device's haptics service: every trigger
// is silent while vibration is off. Controls of the layout call the triggers.
#include "platform/IHaptics.h"

class HapticsController {
 public:
  // haptics may be null (no vibration service): the triggers then do nothing.
  explicit HapticsController(IHaptics* haptics);
  ~HapticsController();
  HapticsController(const HapticsController&) = delete;
  HapticsController& operator=(const HapticsController&) = delete;

  static HapticsController& Instance();
  static bool Exists();

  void TriggerDefault();
  void TriggerVibrate();
  void TriggerSelection();
  void TriggerSuccess();
  void TriggerWarning();
  void TriggerFailure();
  void TriggerLightImpact();
  void TriggerMediumImpact();
  void TriggerHeavyImpact();

  bool EnableVibrations = true;

 private:
  void Trigger(HapticPattern pattern);

  static HapticsController* instance_;
  IHaptics* haptics_;
};
