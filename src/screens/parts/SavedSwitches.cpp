/*
 * Turns the saved numbers into live flags by comparing with 1, so a stored 0 and a stored 2 both
 * switch off.
 */
#include "screens/parts/SavedSwitches.h"

#include "core/WordSearchController.h"
#include "screens/parts/HapticsController.h"
#include "look/SoundController.h"

void ApplySavedSwitches(const WordSearchController& controller, SoundController* sound, HapticsController* haptics) {
  if (sound) sound->soundToggle = controller.soundToggle == 1;
  if (haptics) haptics->EnableVibrations = controller.EnableVibrations == 1;
}
