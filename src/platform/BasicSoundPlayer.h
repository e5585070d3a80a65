#pragma once
// What every sound player keeps alike: the loops that are on (also while paused), the
// master volumes (clamped to 0..1), the pause and whether it holds the effects. A player
// derives from it and carries the changes to its output in the hooks; a player without
// output (NullSoundPlayer) needs none.
#include <algorithm>
#include <set>
#include <string>

#include "platform/ISoundPlayer.h"

class BasicSoundPlayer : public ISoundPlayer {
 public:
  bool IsLoopPlaying(const std::string& clipName) const override { return loops_.count(clipName) > 0; }

  void SetEffectsVolume(float volume) override {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    VolumesChanged();
  }
  void SetMusicVolume(float volume) override {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    VolumesChanged();
  }
  float EffectsVolume() const override { return effectsVolume_; }
  float MusicVolume() const override { return musicVolume_; }

  void SetPauseEffectsWithApp(bool pause) override { pauseEffects_ = pause; }
  bool PausesEffectsWithApp() const { return pauseEffects_; }
  void PauseAll() override {
    if (paused_) return;
    paused_ = true;
    Paused();
  }
  void ResumeAll() override {
    if (!paused_) return;
    paused_ = false;
    Resumed();
  }
  bool IsPaused() const override { return paused_; }

 protected:
  // Called after the state changed.
  virtual void VolumesChanged() {}
  virtual void Paused() {}
  virtual void Resumed() {}
  // An effect asked for while the app is away would be heard in the background.
  bool EffectsHeld() const { return paused_ && pauseEffects_; }

  std::set<std::string> loops_;

 private:
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  bool pauseEffects_ = true;
  bool paused_ = false;
};
