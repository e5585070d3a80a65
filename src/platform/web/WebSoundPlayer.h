#pragma once
// The sound player of the page, on Web Audio: the same Ogg clips as the desktop, named
// by the sound folder's manifest. The browser lets sound start only after the player's
// first touch: one-shots before it are dropped, loops start with it. Each game channel
// and each loop is a voice of its own, so effects and loops never cut each other off.
#include <map>
#include <set>
#include <string>

#include "platform/BasicSoundPlayer.h"
#include "platform/SoundManifest.h"

class WebSoundPlayer : public BasicSoundPlayer {
 public:
  // soundFolder (in the page's file system) holds manifest.json and the clips.
  explicit WebSoundPlayer(std::string soundFolder);

  void PlayOneShot(int channel, const std::string& clipName) override;
  void StopChannel(int channel) override;
  bool IsChannelPlaying(int channel) const override;

  void PlayLoop(const std::string& clipName) override;
  void StopLoop(const std::string& clipName) override;

 private:
  void VolumesChanged() override;
  void Paused() override;
  void Resumed() override;
  // Loops take voices above the effects' channels.
  static constexpr int kLoopVoices = 1000;
  std::string PathOf(const std::string& clipName);
  int LoopVoice(const std::string& clipName);

  std::string folder_;
  std::map<std::string, SoundManifest::Clip> clips_;
  std::set<std::string> warned_;
  std::set<int> channels_;                  // effect channels used so far
  std::map<std::string, int> loopVoices_;   // clip -> voice
};
