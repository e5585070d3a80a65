#pragma once
// Desktop stand-in for the video ad network: the placements "interstitial" and
// "rewarded" and the authored interstitial zone, each loading on its own after the
// configured delay. Like the real network it keeps trying: a placement that found no
// advertisement loads again after the delay, and one that was shown reloads at once.
#include <map>
#include <string>

#include "platform/AdSettings.h"
#include "platform/IVideoAdNetwork.h"
#include "platform/local/LocalAdStage.h"

class LocalVideoAdNetwork : public IVideoAdNetwork {
 public:
  LocalVideoAdNetwork(LocalAdStage& stage, const AdSettings& settings);
  ~LocalVideoAdNetwork() override;
  LocalVideoAdNetwork(const LocalVideoAdNetwork&) = delete;
  LocalVideoAdNetwork& operator=(const LocalVideoAdNetwork&) = delete;

  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(VideoAdResult)> resultCallback) override;

 private:
  struct Placement {
    AdKind kind;
    bool ready = false;
  };
  void Load(const std::string& name);

  LocalAdStage& stage_;
  AdSettings::Local settings_;
  std::map<std::string, Placement> placements_;
};
