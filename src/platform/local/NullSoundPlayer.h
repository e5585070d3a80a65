#pragma once
// A sound player without audio output (no sound device, headless runs): it keeps the
// state a real player reports (loops playing, volumes, paused) so the game behaves the
// same; one-shot clips end at once.
#include <algorithm>
#include <set>
#include <string>

#include "platform/ISoundPlayer.h"

class NullSoundPlayer : public ISoundPlayer {
 public:
  void PlayOneShot(int, const std::string&) override {}
  void StopChannel(int) override {}
  bool IsChannelPlaying(int) const override { return false; }

  void PlayLoop(const std::string& clipName) override { loops_.insert(clipName); }
  void StopLoop(const std::string& clipName) override { loops_.erase(clipName); }
  bool IsLoopPlaying(const std::string& clipName) const override { return loops_.count(clipName) > 0; }

  void SetEffectsVolume(float volume) override { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }
  void SetMusicVolume(float volume) override { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }
  float EffectsVolume() const override { return effectsVolume_; }
  float MusicVolume() const override { return musicVolume_; }

  void SetPauseEffectsWithApp(bool pause) override { pauseEffects_ = pause; }
  void PauseAll() override { paused_ = true; }
  void ResumeAll() override { paused_ = false; }
  bool IsPaused() const override { return paused_; }
  bool PausesEffectsWithApp() const { return pauseEffects_; }

 private:
  std::set<std::string> loops_;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  bool pauseEffects_ = true;
  bool paused_ = false;
};
