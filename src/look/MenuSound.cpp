/*
 * Forwards the menus' click and sound switch to the registered SoundController, asking Exists()
 * first because Instance() asserts when there is none.
 */
#include "look/MenuSound.h"

#include "look/SoundController.h"

namespace menu {

void PlayClick() {
  if (SoundController::Exists()) SoundController::Instance().PlaySound("CLICK");
}

bool SoundIsOn() { return SoundController::Exists() && SoundController::Instance().soundToggle; }

void SetSoundOn(bool on) {
  if (SoundController::Exists()) SoundController::Instance().soundToggle = on;
}

}  // namespace menu
