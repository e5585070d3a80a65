#pragma once
// The menus' few words with the sound controller: the click of a control and the sound
// switch. Each is silent (or reads off) while there is no sound controller.
namespace menu {

void PlayClick();
bool SoundIsOn();
void SetSoundOn(bool on);

}  // namespace menu
