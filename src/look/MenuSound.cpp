/*
 * Plays menu clicks and flips soundToggle directly, which gates later one-shots but stops nothing
 * already playing.
 */
#include "look/MenuSound.h"

#include "look/SoundController.h"

namespace menu {

void PlayClick(SoundController* sound) {
  if (sound) sound->PlaySound("CLICK");
}

bool SoundIsOn(const SoundController* sound) { return sound && sound->soundToggle; }

void SetSoundOn(SoundController* sound, bool on) {
  if (sound) sound->soundToggle = on;
}

}  // namespace menu
