#pragma once
// The start-up hand-over: when the game begins to run, the sound and vibration switches
// kept in the save file (1 = on, anything else off) go to the live sound front and
// haptics. Either may be missing; it is then skipped.
class HapticsController;
class SoundController;
class WordSearchController;

void ApplySavedSwitches(const WordSearchController& controller, SoundController* sound, HapticsController* haptics);
