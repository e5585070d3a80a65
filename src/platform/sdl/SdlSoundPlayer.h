#pragma once
// The sound player of the desktop game, on SDL_mixer. Clip names come from the sound
// folder's manifest.json ({"sounds": {"<name>": {"file": "<name>.ogg", "loop": bool}}});
// clips are decoded on first use and kept. Every one-shot channel of the game and every
// looping clip gets a mixer channel of its own, so effects and loops never steal each
// other's channel. When no audio device opens the player keeps its state all the same
// (loops, volumes, pause), so the game behaves identically, just silently.
//
// Headroom: SDL_mixer adds the channels with hard clipping, so every time a clip starts
// the channels' volumes are scaled down together until the sum of the clips' peaks, each
// at its channel's volume, stays at or below kPeakLimit (-1 dBFS). Overlapping clips
// then never clip; a clip playing alone keeps its full volume.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BasicSoundPlayer.h"
#include "platform/SoundManifest.h"

struct Mix_Chunk;

class SdlSoundPlayer : public BasicSoundPlayer {
 public:
  using Clip = SoundManifest::Clip;
  using Manifest = SoundManifest;
  // Reads the manifest text; entries with a faulty or unsafe file name are left out and
  // listed in faults. nullopt when the text is not a JSON object with "sounds".
  static std::optional<Manifest> ParseManifest(std::string_view jsonText);

  // soundFolder holds manifest.json and the clips.
  explicit SdlSoundPlayer(std::string soundFolder);
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  // -1 dBFS as a linear amplitude.
  static constexpr float kPeakLimit = 0.8912509f;
  // The common gain (0..1] that keeps the sum of loudness (peak x volume of each
  // sounding channel) at or below limit.
  static float HeadroomGain(const std::vector<float>& loudness, float limit = kPeakLimit);
  // Peak amplitude (0..1) of signed 16-bit samples.
  static float PeakOf(const int16_t* samples, size_t count);

  bool AudioOpen() const { return audioOpen_; }
  const std::map<std::string, Clip>& Clips() const { return clips_; }

  void PlayOneShot(int channel, const std::string& clipName) override;
  void StopChannel(int channel) override;
  bool IsChannelPlaying(int channel) const override;

  void PlayLoop(const std::string& clipName) override;
  void StopLoop(const std::string& clipName) override;

 private:
  void VolumesChanged() override { ApplyVolumes(); }
  void Paused() override;
  void Resumed() override;
  Mix_Chunk* Chunk(const std::string& clipName);
  int EffectChannel(int gameChannel);
  int LoopChannel(const std::string& clipName);
  int NewMixChannel();
  // Sets every channel's volume: its base volume times the common headroom gain, counting
  // the channels that may sound and `starting`, the one about to start.
  void ApplyVolumes(int starting = -1);
  // Starts chunk on a mixer channel, the gain re-balanced first.
  void Start(int mixChannel, Mix_Chunk* chunk, int loops);

  std::string folder_;
  bool ownsAudioSubsystem_ = false;
  bool audioOpen_ = false;
  std::map<std::string, Clip> clips_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: failed to load, reported once
  std::map<const Mix_Chunk*, float> peaks_;    // peak amplitude of each loaded clip
  std::map<int, float> channelPeak_;           // mixer channel -> peak of its clip
  std::set<std::string> warned_;
  std::map<int, int> effectChannels_;          // game channel -> mixer channel
  std::map<std::string, int> loopChannels_;    // clip -> mixer channel
  int mixChannels_ = 0;
};
