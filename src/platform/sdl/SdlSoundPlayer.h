#pragma once
// The sound player of the desktop game, on SDL_mixer. Clip names come from the sound
// folder's manifest.json ({"sounds": {"<name>": {"file": "<name>.ogg", "loop": bool}}});
// clips are decoded on first use and kept. Every one-shot channel of the game and every
// looping clip gets a mixer channel of its own, so effects and loops never steal each
// other's channel. When no audio device opens the player keeps its state all the same
// (loops, volumes, pause), so the game behaves identically, just silently.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ISoundPlayer.h"

struct Mix_Chunk;

class SdlSoundPlayer : public ISoundPlayer {
 public:
  struct Clip {
    std::string file;  // a bare file name in the sound folder
    bool loop = false;
  };
  struct Manifest {
    std::map<std::string, Clip> clips;
    std::vector<std::string> faults;  // "<name>: <reason>"
  };
  // Reads the manifest text; entries with a faulty or unsafe file name are left out and
  // listed in faults. nullopt when the text is not a JSON object with "sounds".
  static std::optional<Manifest> ParseManifest(std::string_view jsonText);

  // soundFolder holds manifest.json and the clips.
  explicit SdlSoundPlayer(std::string soundFolder);
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  bool AudioOpen() const { return audioOpen_; }
  const std::map<std::string, Clip>& Clips() const { return clips_; }

  void PlayOneShot(int channel, const std::string& clipName) override;
  void StopChannel(int channel) override;
  bool IsChannelPlaying(int channel) const override;

  void PlayLoop(const std::string& clipName) override;
  void StopLoop(const std::string& clipName) override;
  bool IsLoopPlaying(const std::string& clipName) const override;

  void SetEffectsVolume(float volume) override;
  void SetMusicVolume(float volume) override;
  float EffectsVolume() const override { return effectsVolume_; }
  float MusicVolume() const override { return musicVolume_; }

  void SetPauseEffectsWithApp(bool pause) override { pauseEffects_ = pause; }
  void PauseAll() override;
  void ResumeAll() override;
  bool IsPaused() const override { return paused_; }

 private:
  Mix_Chunk* Chunk(const std::string& clipName);
  int EffectChannel(int gameChannel);
  int LoopChannel(const std::string& clipName);
  int NewMixChannel();
  void ApplyVolumes();

  std::string folder_;
  bool ownsAudioSubsystem_ = false;
  bool audioOpen_ = false;
  std::map<std::string, Clip> clips_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load, reported once
  std::set<std::string> warned_;
  std::map<int, int> effectChannels_;          // game channel -> mixer channel
  std::map<std::string, int> loopChannels_;    // clip -> mixer channel
  std::set<std::string> loops_;                // loops that are on (also while paused)
  int mixChannels_ = 0;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
  bool pauseEffects_ = true;
  bool paused_ = false;
};
