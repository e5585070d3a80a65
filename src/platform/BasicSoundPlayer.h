#pragma once
// What every sound player keeps alike: the loops that are on (also while paused), the
// master volumes (clamped to 0..1; channels marked as voices play at the voices'), the
// pause and whether it holds the effects. A player derives from it and carries the changes to its output in the hooks; a player without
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
  void SetVoiceChannel(int channel) override {
    if (voiceChannels_.insert(channel).second) VolumesChanged();
  }
  void SetVoicesVolume(float volume) override {
    voicesVolume_ = std::clamp(volume, 0.0f, 1.0f);
    VolumesChanged();
  }
  float VoicesVolume() const override { return voicesVolume_; }
  bool IsVoiceChannel(int channel) const { return voiceChannels_.count(channel) > 0; }
  // The volume a one-shot on channel plays at: the voices' or the effects'.
  float ChannelVolume(int channel) const { return IsVoiceChannel(channel) ? voicesVolume_ : effectsVolume_; }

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
  float voicesVolume_ = 1.0f;
  std::set<int> voiceChannels_;
  bool pauseEffects_ = true;
  bool paused_ = false;
};
