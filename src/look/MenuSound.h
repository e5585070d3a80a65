#pragma once
// The menus' few words with the sound controller: the click of a control and the sound
// switch. Each is silent (or reads off) without a sound controller.
class SoundController;

namespace menu {

void PlayClick(SoundController* sound);
bool SoundIsOn(const SoundController* sound);
void SetSoundOn(SoundController* sound, bool on);

}  // namespace menu
