/*
 * Turns play requests by clip name into SDL_mixer calls. The constructor reads the manifest before
 * it tries the device, so the clip list is there even when audio fails. To start a clip, its chunk
 * is fetched from the cache or loaded, a mixer channel is looked up or added, and Start records
 * the clip's peak, rebalances the volumes and plays. Code that touches the mixer first checks
 * audioOpen_, or is reached only with a chunk, which Chunk gives only while audio is open.
 */
#include "platform/sdl/SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {

// Rounded down, so the scaled sum never creeps over the limit.
int MixVolume(float v) { return static_cast<int>(std::floor(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Negative entries count as zero, and an empty list gives 1. With loudness {0.9, 0.6} the sum is
// 1.5, so the default limit gives a gain of about 0.594.
float SdlSoundPlayer::HeadroomGain(const std::vector<float>& loudness, float limit) {
  double sum = 0;
  for (float l : loudness) sum += std::max(0.0f, l);
  if (sum <= limit) return 1.0f;
  return static_cast<float>(limit / sum);
}

float SdlSoundPlayer::PeakOf(const int16_t* samples, size_t count) {
  // Held as int because the magnitude of -32768 does not fit in int16_t. That sample yields 32768
  // / 32767, which the final min brings back to 1. No samples give 0.
  int peak = 0;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return std::min(1.0f, static_cast<float>(peak) / 32767.0f);
}

std::optional<SdlSoundPlayer::Manifest> SdlSoundPlayer::ParseManifest(std::string_view jsonText) {
  return SoundManifest::Parse(jsonText);
}

SdlSoundPlayer::SdlSoundPlayer(std::string soundFolder) : folder_(std::move(soundFolder)) {
  std::ifstream in(folder_ + "/manifest.json", std::ios::binary);
  if (!in) {
    Log::Error("[SdlSoundPlayer] Cannot read {}/manifest.json", folder_);
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    if (auto manifest = ParseManifest(text.str())) {
      for (const std::string& fault : manifest->faults) Log::Error("[SdlSoundPlayer] manifest.json: {}", fault);
      clips_ = std::move(manifest->clips);
    } else {
      Log::Error("[SdlSoundPlayer] {}/manifest.json is not a sound manifest", folder_);
    }
  }

  // Audio that was already running belongs to someone else, so the destructor shuts the subsystem
  // down only if it was started here. That flag is separate from audioOpen_ because the subsystem
  // can start and the device still fail to open.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("[SdlSoundPlayer] No audio: {}", SDL_GetError());
      return;
    }
    ownsAudioSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("[SdlSoundPlayer] No audio device: {}", Mix_GetError());
    return;
  }
  audioOpen_ = true;
  // Drops the mixer's default channels so that its count matches mixChannels_, which starts at 0.
  Mix_AllocateChannels(0);
}

SdlSoundPlayer::~SdlSoundPlayer() {
  if (audioOpen_) {
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundPlayer::Chunk(const std::string& clipName) {
  if (!audioOpen_) return nullptr;
  if (auto it = chunks_.find(clipName); it != chunks_.end()) return it->second;
  auto clip = clips_.find(clipName);
  if (clip == clips_.end()) {
    if (warned_.insert(clipName).second) Log::Warning("[SdlSoundPlayer] Unknown sound {}", clipName);
    return nullptr;
  }
  const std::string path = folder_ + "/" + clip->second.file;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    Log::Error("[SdlSoundPlayer] Cannot load {}: {}", path, Mix_GetError());
  } else {
    // The device was opened with 16-bit samples (MIX_DEFAULT_FORMAT); anything else counts
    // as full scale, which only costs loudness.
    Uint16 format = 0;
    Mix_QuerySpec(nullptr, &format, nullptr);
    peaks_[chunk] = (format == AUDIO_S16SYS)
                        ? PeakOf(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / sizeof(int16_t))
                        : 1.0f;
  }
  // A failed load is stored as null too, so later requests return at the lookup without reading
  // the file or logging again.
  chunks_[clipName] = chunk;
  return chunk;
}

// Channels are only ever added, so the numbers held in effectChannels_ and loopChannels_ stay
// valid.
int SdlSoundPlayer::NewMixChannel() {
  const int channel = mixChannels_++;
  Mix_AllocateChannels(mixChannels_);
  return channel;
}

int SdlSoundPlayer::EffectChannel(int gameChannel) {
  if (auto it = effectChannels_.find(gameChannel); it != effectChannels_.end()) return it->second;
  const int ch = NewMixChannel();
  effectChannels_[gameChannel] = ch;
  Mix_Volume(ch, MixVolume(ChannelVolume(gameChannel)));
  return ch;
}

int SdlSoundPlayer::LoopChannel(const std::string& clipName) {
  if (auto it = loopChannels_.find(clipName); it != loopChannels_.end()) return it->second;
  const int ch = NewMixChannel();
  loopChannels_[clipName] = ch;
  Mix_Volume(ch, MixVolume(MusicVolume()));
  return ch;
}

void SdlSoundPlayer::PlayOneShot(int channel, const std::string& clipName) {
  if (!clips_.count(clipName)) {
    if (warned_.insert(clipName).second) Log::Warning("[SdlSoundPlayer] Unknown sound {}", clipName);
    return;
  }
  // A held effect is dropped, not queued, and neither loads its clip nor takes a channel.
  if (EffectsHeld()) return;
  Mix_Chunk* chunk = Chunk(clipName);
  if (!chunk) return;
  Start(EffectChannel(channel), chunk, 0);
}

void SdlSoundPlayer::Start(int mixChannel, Mix_Chunk* chunk, int loops) {
  auto peak = peaks_.find(chunk);
  // Must be set before ApplyVolumes, which skips a channel that has no recorded peak.
  channelPeak_[mixChannel] = peak == peaks_.end() ? 1.0f : peak->second;
  // Lowered before it starts, so its first samples are already within the limit.
  ApplyVolumes(mixChannel);
  Mix_PlayChannel(mixChannel, chunk, loops);
}

void SdlSoundPlayer::StopChannel(int channel) {
  if (!audioOpen_) return;
  if (auto it = effectChannels_.find(channel); it != effectChannels_.end()) Mix_HaltChannel(it->second);
}

// SDL_mixer reports a paused channel as playing, so a paused effect still gives true.
bool SdlSoundPlayer::IsChannelPlaying(int channel) const {
  if (!audioOpen_) return false;
  auto it = effectChannels_.find(channel);
  return it != effectChannels_.end() && Mix_Playing(it->second) != 0;
}

void SdlSoundPlayer::PlayLoop(const std::string& clipName) {
  if (!clips_.count(clipName)) {
    if (warned_.insert(clipName).second) Log::Warning("[SdlSoundPlayer] Unknown sound {}", clipName);
    return;
  }
  // The name is recorded before the clip is loaded, so a loop that cannot sound still counts as on
  // until StopLoop.
  if (!loops_.insert(clipName).second) return;  // already on: keeps playing
  Mix_Chunk* chunk = Chunk(clipName);
  if (!chunk) return;
  const int ch = LoopChannel(clipName);
  Start(ch, chunk, -1);
  // Mix_PlayChannel starts a channel unpaused, so the pause has to follow it; Resumed then lets
  // the loop sound.
  if (IsPaused()) Mix_Pause(ch);
}

void SdlSoundPlayer::StopLoop(const std::string& clipName) {
  loops_.erase(clipName);
  if (!audioOpen_) return;
  if (auto it = loopChannels_.find(clipName); it != loopChannels_.end()) Mix_HaltChannel(it->second);
}

// Two full-volume effects with peaks 1.0 and 0.8 sum to 1.8, giving a gain of about 0.495 and a
// mixer volume of 63 out of 128 for both. The default of -1 matches no channel, since numbering
// starts at 0.
void SdlSoundPlayer::ApplyVolumes(int starting) {
  if (!audioOpen_) return;
  // Every channel that may sound (playing, or paused and able to resume) counts, and the
  // one about to start too.
  std::vector<float> loudness;
  auto count = [&](int ch, float volume) {
    auto p = channelPeak_.find(ch);
    if (p == channelPeak_.end()) return;
    if (ch == starting || Mix_Playing(ch) || Mix_Paused(ch)) loudness.push_back(p->second * volume);
  };
  for (const auto& [game, ch] : effectChannels_) count(ch, ChannelVolume(game));
  for (const auto& [clip, ch] : loopChannels_) count(ch, MusicVolume());
  // The gain needs the complete sum, hence separate passes for counting and setting. Sharing one
  // gain keeps the balance between effects and loops.
  const float gain = HeadroomGain(loudness);
  for (const auto& [game, ch] : effectChannels_) Mix_Volume(ch, MixVolume(ChannelVolume(game) * gain));
  for (const auto& [clip, ch] : loopChannels_) Mix_Volume(ch, MixVolume(MusicVolume() * gain));
}

void SdlSoundPlayer::Paused() {
  if (!audioOpen_) return;
  for (const auto& [clip, ch] : loopChannels_) Mix_Pause(ch);
  if (PausesEffectsWithApp())
    for (const auto& [game, ch] : effectChannels_) Mix_Pause(ch);
}

// Resumes effects whether or not Paused stopped them, as Mix_Resume does nothing to a channel that
// is not paused.
void SdlSoundPlayer::Resumed() {
  if (!audioOpen_) return;
  for (const auto& [clip, ch] : loopChannels_) Mix_Resume(ch);
  for (const auto& [game, ch] : effectChannels_) Mix_Resume(ch);
}
