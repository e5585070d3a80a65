#pragma once
// A silent sound player that records every request, for tests. A one-shot channel stays
// "playing" until the test stops it or plays it again, so restart logic can be checked.
#include <map>
#include <string>
#include <vector>

#include "platform/local/NullSoundPlayer.h"

class RecordingSoundPlayer : public NullSoundPlayer {
 public:
  struct OneShot {
    int channel;
    std::string clip;
  };
  std::vector<OneShot> oneShots;
  std::vector<int> stoppedChannels;
  std::vector<std::string> loopsStarted;
  std::vector<std::string> loopsStopped;
  std::map<int, std::string> playingChannels;

  void PlayOneShot(int channel, const std::string& clipName) override {
    oneShots.push_back({channel, clipName});
    playingChannels[channel] = clipName;
  }
  void StopChannel(int channel) override {
    stoppedChannels.push_back(channel);
    playingChannels.erase(channel);
  }
  bool IsChannelPlaying(int channel) const override { return playingChannels.count(channel) > 0; }
  void PlayLoop(const std::string& clipName) override {
    loopsStarted.push_back(clipName);
    NullSoundPlayer::PlayLoop(clipName);
  }
  void StopLoop(const std::string& clipName) override {
    loopsStopped.push_back(clipName);
    NullSoundPlayer::StopLoop(clipName);
  }
};
