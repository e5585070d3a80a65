#include "screens/parts/SavedSwitches.h"

#include "core/WordSearchController.h"
#include "screens/parts/HapticsController.h"
#include "look/SoundController.h"

void ApplySavedSwitches(const WordSearchController& controller) {
  if (SoundController::Exists()) SoundController::Instance().soundToggle = controller.soundToggle == 1;
  if (HapticsController::Exists()) HapticsController::Instance().EnableVibrations = controller.EnableVibrations == 1;
}
