/*
 * Plays named clips on the page's numbered voices: a name is looked up in the manifest read by the
 * constructor, turned into a file path, and passed on with a voice number and a volume. One-shots
 * use the caller's channel, 0 to kLoopVoices - 1, as their voice, and loops are numbered from
 * kLoopVoices up. Channels and loop voices are remembered once used, so that a volume change
 * reaches them.
 */
#include "platform/web/WebSoundPlayer.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/web/WebGlue.h"

WebSoundPlayer::WebSoundPlayer(std::string soundFolder) : folder_(std::move(soundFolder)) {
  std::ifstream in(folder_ + "/manifest.json", std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (auto manifest = in ? SoundManifest::Parse(text.str()) : std::nullopt) {
    for (const std::string& fault : manifest->faults) Log::Error("[WebSoundPlayer] manifest.json: {}", fault);
    clips_ = std::move(manifest->clips);
    // A voice in another language than English ("Mia_Success.es") is fetched when it first
    // plays: a player hears one language, and should not download the other five.
    for (const auto& [name, clip] : clips_)
      if (name.find('.') == std::string::npos) ws_sound_prefetch((folder_ + "/" + clip.file).c_str());
  } else {
    Log::Error("[WebSoundPlayer] {}/manifest.json is missing or not a sound manifest", folder_);
  }
}

// An empty result tells PlayOneShot and PlayLoop to do nothing; the warning comes once per name.
std::string WebSoundPlayer::PathOf(const std::string& clipName) {
  auto it = clips_.find(clipName);
  if (it == clips_.end()) {
    if (warned_.insert(clipName).second) Log::Warning("[WebSoundPlayer] No clip named {}", clipName);
    return {};
  }
  return folder_ + "/" + it->second.file;
}

int WebSoundPlayer::LoopVoice(const std::string& clipName) {
  // The first clip looped gets voice 1000, the second 1001. An existing entry is left alone, so a
  // clip looped again has its old voice and StopLoop stops the right one.
  auto [it, inserted] = loopVoices_.try_emplace(clipName, kLoopVoices + static_cast<int>(loopVoices_.size()));
  return it->second;
}

void WebSoundPlayer::PlayOneShot(int channel, const std::string& clipName) {
  if (channel < 0 || channel >= kLoopVoices) return;
  if (EffectsHeld()) return;
  const std::string path = PathOf(clipName);
  if (path.empty()) return;
  channels_.insert(channel);
  ws_sound_play(channel, path.c_str(), 0, ChannelVolume(channel));
}

void WebSoundPlayer::StopChannel(int channel) {
  if (channel >= 0 && channel < kLoopVoices) ws_sound_stop(channel);
}

bool WebSoundPlayer::IsChannelPlaying(int channel) const {
  return channel >= 0 && channel < kLoopVoices && ws_sound_playing(channel) != 0;
}

void WebSoundPlayer::PlayLoop(const std::string& clipName) {
  // A loop already started runs on instead of beginning again.
  if (loops_.count(clipName)) return;
  const std::string path = PathOf(clipName);
  if (path.empty()) return;
  loops_.insert(clipName);
  ws_sound_play(LoopVoice(clipName), path.c_str(), 1, MusicVolume());
}

void WebSoundPlayer::StopLoop(const std::string& clipName) {
  if (!loops_.erase(clipName)) return;
  ws_sound_stop(LoopVoice(clipName));
}

void WebSoundPlayer::VolumesChanged() {
  for (int c : channels_) ws_sound_volume(c, ChannelVolume(c));
  for (const auto& [clip, voice] : loopVoices_) ws_sound_volume(voice, MusicVolume());
}

void WebSoundPlayer::Paused() { ws_sound_pause(1); }

void WebSoundPlayer::Resumed() { ws_sound_pause(0); }
