/*
 * Sends haptic requests through one private gate, Trigger(), which plays a pattern only while
 * EnableVibrations is on and a haptics service was given. A controller registers as the shared
 * instance when none is registered, so one must be constructed before Instance() is called;
 * Exists() tells whether that has happened.
 */
#include "screens/parts/HapticsController.h"

#include <cassert>

#include "platform/Log.h"

HapticsController* HapticsController::instance_ = nullptr;

HapticsController::HapticsController(IHaptics* haptics) : haptics_(haptics) {
  if (instance_) {
    Log::Warning("[HapticsController] A haptics controller already exists; this one stays unregistered.");
    return;
  }
  instance_ = this;
}

HapticsController::~HapticsController() {
  // A controller that stayed unregistered must leave the registered one in place when it is
  // destroyed.
  if (instance_ == this) instance_ = nullptr;
}

HapticsController& HapticsController::Instance() {
  // The caller must ensure that a controller exists; the check vanishes where NDEBUG is defined.
  assert(instance_ && "HapticsController used before it was created");
  return *instance_;
}

bool HapticsController::Exists() { return instance_ != nullptr; }

void HapticsController::Trigger(HapticPattern pattern) {
  if (EnableVibrations && haptics_) haptics_->Play(pattern);
}

void HapticsController::TriggerDefault() { Trigger(HapticPattern::Default); }
void HapticsController::TriggerVibrate() { Trigger(HapticPattern::Vibrate); }
void HapticsController::TriggerSelection() { Trigger(HapticPattern::Selection); }
void HapticsController::TriggerSuccess() { Trigger(HapticPattern::Success); }
void HapticsController::TriggerWarning() { Trigger(HapticPattern::Warning); }
void HapticsController::TriggerFailure() { Trigger(HapticPattern::Failure); }
void HapticsController::TriggerLightImpact() { Trigger(HapticPattern::LightImpact); }
void HapticsController::TriggerMediumImpact() { Trigger(HapticPattern::MediumImpact); }
void HapticsController::TriggerHeavyImpact() { Trigger(HapticPattern::HeavyImpact); }
