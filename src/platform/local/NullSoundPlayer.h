#pragma once
// A sound player without audio output (no sound device, headless runs): it keeps the
// state a real player reports (loops playing, volumes, paused) so the game behaves the
// same; one-shot clips end at once.
#include <string>

#include "platform/BasicSoundPlayer.h"

class NullSoundPlayer : public BasicSoundPlayer {
 public:
  void PlayOneShot(int, const std::string&) override {}
  void StopChannel(int) override {}
  bool IsChannelPlaying(int) const override { return false; }

  void PlayLoop(const std::string& clipName) override { loops_.insert(clipName); }
  void StopLoop(const std::string& clipName) override { loops_.erase(clipName); }
};
