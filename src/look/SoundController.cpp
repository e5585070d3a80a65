/*
 * Turns a JSON manifest into lists of sounds and music, then plays from them through an
 * ISoundPlayer. FindSource resolves a clip name to its position in a list, and for one-shots that
 * position is also the player's channel. One-shots and voices need soundToggle to be on, while
 * music follows the MusicOptions of each call. Start sends the volumes to the player, and
 * SetVolumes calls it again when one of them changes.
 */
#include "look/SoundController.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ContentLimits.h"
#include "platform/ISoundPlayer.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

SoundController* SoundController::instance_ = nullptr;

namespace {

void Fault(SoundController::Manifest& m, const std::string& file, const std::string& name, const std::string& reason) {
  m.faults.push_back(file + ": " + name + ": " + reason);
  Log::Error("[SoundController] {}: {}: {}", file, name, reason);
}

}  // namespace

// A fault in the root's shape returns an empty manifest, but a bad entry is skipped alone and an
// unknown field is only recorded, so a manifest that is not ok() can still carry usable sources.
// The "file" value is checked but not stored: an entry "theme" with "loop" true becomes a music
// source whose name and clip are both "theme".
SoundController::Manifest SoundController::ParseManifest(std::string_view jsonText, const std::string& fileName) {
  Manifest m;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::exception& e) {
    Fault(m, fileName, "(file)", std::string("not valid JSON: ") + e.what());
    return m;
  }
  if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_object()) {
    Fault(m, fileName, "(file)", "must be an object with a \"sounds\" object");
    return m;
  }
  for (const auto& [key, value] : root.items()) {
    (void)value;
    if (key != "sounds") Fault(m, fileName, key, "unknown field");
  }
  for (const auto& [name, entry] : root["sounds"].items()) {
    if (name.empty()) {
      Fault(m, fileName, "(empty name)", "a sound needs a name");
      continue;
    }
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      Fault(m, fileName, name, "\"file\" must be a text");
      continue;
    }
    for (const auto& [key, value] : entry.items()) {
      (void)value;
      if (key != "file" && key != "loop") Fault(m, fileName, "sounds." + name + "." + key, "unknown field");
    }
    bool loop = false;
    if (entry.contains("loop")) {
      if (!entry["loop"].is_boolean()) {
        Fault(m, fileName, name, "\"loop\" must be true or false");
        continue;
      }
      loop = entry["loop"].get<bool>();
    }
    (loop ? m.music : m.sounds).push_back({name, name});
  }
  return m;
}

SoundController::Manifest SoundController::LoadManifest(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  RegularFileRead r = ReadRegularFile(path, content_limits::kSettingsBytes);
  if (!r.text) {
    Manifest m;
    Fault(m, name, "(file)", r.missing ? "cannot be read" : r.problem);
    return m;
  }
  return ParseManifest(*r.text, name);
}

SoundController::SoundController(ISoundPlayer* player, std::vector<AudioSource> sounds,
                                 std::vector<AudioSource> music)
    : SoundAudioSources(std::move(sounds)), MusicAudioSources(std::move(music)), player_(player) {
  // A second controller still plays for whoever holds it, but Instance() goes on returning the
  // first.
  if (instance_) {
    Log::Warning("[SoundController] A sound controller already exists; this one stays unregistered.");
    return;
  }
  instance_ = this;
}

SoundController::~SoundController() {
  // Without the check, destroying an unregistered controller would also unregister the live one.
  if (instance_ == this) instance_ = nullptr;
}

SoundController& SoundController::Instance() {
  assert(instance_ && "SoundController used before it was created");
  return *instance_;
}

bool SoundController::Exists() { return instance_ != nullptr; }

void SoundController::Start() {
  if (!player_) return;
  player_->SetMusicVolume(musicVolume);
  player_->SetEffectsVolume(soundVolume);
  player_->SetVoicesVolume(voicesVolume);
}

void SoundController::SetVolumes(float effects, float voices, float music) {
  // Values equal to the current ones are not sent again, so the first hand-over to the player is
  // left to Start.
  if (effects == soundVolume && voices == voicesVolume && music == musicVolume) return;
  soundVolume = effects;
  voicesVolume = voices;
  musicVolume = music;
  Start();
}

int SoundController::FindSource(const std::vector<AudioSource>& sources, std::map<std::string, int>& cache,
                                const std::string& name) {
  // A cached index is returned without a look at the list, so the sources must not be reordered or
  // removed once names have been looked up. Misses are not cached and search again each time; of
  // two sources with one name, the first wins.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sources[i].name == name) {
      const int index = static_cast<int>(i);
      cache.emplace(name, index);
      return index;
    }
  }
  return -1;
}

std::string SoundController::InLanguage(const std::string& clipName, const std::string& language) {
  if (language.empty()) return clipName;
  std::string spoken = clipName + "." + language;
  // With "hello" and "fr" this looks for "hello.fr" and falls back to "hello" when no such source
  // exists.
  return FindSource(SoundAudioSources, listSoundAudios, spoken) >= 0 ? spoken : clipName;
}

void SoundController::PlaySound(const std::string& clipName) {
  if (soundToggle) PlaySound(clipName, 1);
}

void SoundController::PlaySound(const std::string& clipName, int count) {
  if (!soundToggle) return;
  const int index = FindSource(SoundAudioSources, listSoundAudios, clipName);
  if (index < 0) return;
  PlaySound(index, count);
}

void SoundController::PlaySound(int index, int count) {
  if (!soundToggle || !player_ || !IsSound(index)) return;
  const std::string& clip = SoundAudioSources[static_cast<size_t>(index)].clip;
  for (int i = 0; i < count; ++i) {
    // Stopping the channel first makes a repeated sound start over instead of overlapping itself.
    // A count of zero or less plays nothing.
    player_->StopChannel(index);
    player_->PlayOneShot(index, clip);
  }
}

void SoundController::PlayVoice(const std::string& clipName) {
  if (!soundToggle || !player_) return;
  const int index = FindSource(SoundAudioSources, listSoundAudios, clipName);
  if (index < 0) return;
  // The channel is marked as a voice before the clip starts, so that it plays at the voices'
  // volume.
  player_->SetVoiceChannel(index);
  PlaySound(index, 1);
}

void SoundController::StopSound(const std::string& clipName) {
  auto it = listSoundAudios.find(clipName);
  if (it != listSoundAudios.end()) StopSound(it->second);
}

void SoundController::StopSound(int index) {
  // soundToggle is not consulted, so a sound can still be stopped after the switch has gone off.
  if (player_ && IsSound(index)) player_->StopChannel(index);
}

void SoundController::PlayMusic(const std::string& clipName, MusicOptions options) {
  const int index = FindSource(MusicAudioSources, listMusicAudios, clipName);
  if (index < 0) return;
  PlayMusic(index, options);
}

void SoundController::PlayMusic(int index, MusicOptions options) {
  if (!player_ || !IsMusic(index)) return;
  const std::string& clip = MusicAudioSources[static_cast<size_t>(index)].clip;
  // Stopping takes precedence over isPlayingOverWrite. Since soundToggle is not read here, a
  // caller that wants music to follow the switch has to pass it in.
  if (!options.isSoundToggle) {
    player_->StopLoop(clip);
    return;
  }
  if (!options.isPlayingOverWrite && !player_->IsLoopPlaying(clip)) player_->PlayLoop(clip);
}

void SoundController::SoundPause(bool pause) {
  if (!player_) return;
  // While the game itself is paused the interface keeps its clicks.
  player_->SetPauseEffectsWithApp(!pause);
  if (pause) player_->PauseAll();
  else player_->ResumeAll();
}
