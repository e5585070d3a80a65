#pragma once
// Audio playback by clip name: one-shot clips on numbered channels (a channel plays one
// clip at a time; playing again restarts it) and looping music, each with its own master
// volume (the voices' channels a third), and pausing of everything while the app is in
// the background.
#include <string>

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;

  virtual void PlayOneShot(int channel, const std::string& clipName) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual bool IsChannelPlaying(int channel) const = 0;

  // Starts the named clip looping; a loop already playing keeps playing.
  virtual void PlayLoop(const std::string& clipName) = 0;
  virtual void StopLoop(const std::string& clipName) = 0;
  virtual bool IsLoopPlaying(const std::string& clipName) const = 0;

  // 0..1, applied to everything playing and played later.
  virtual void SetEffectsVolume(float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float EffectsVolume() const = 0;
  virtual float MusicVolume() const = 0;
  // The avatars' voices: a one-shot channel marked as a voice plays at the voices' volume
  // (0..1) in place of the effects' volume.
  virtual void SetVoiceChannel(int channel) = 0;
  virtual void SetVoicesVolume(float volume) = 0;
  virtual float VoicesVolume() const = 0;

  // Whether PauseAll on an app pause also holds the one-shot effects (music always
  // pauses).
  virtual void SetPauseEffectsWithApp(bool pause) = 0;
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  virtual bool IsPaused() const = 0;
};
