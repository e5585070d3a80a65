#pragma once
// Desktop stand-in for the Audience Network kit. Each object loads after the configured
// delay (or fails with "No fill" at the configured rate), logs an impression once on
// stage and closes when the ad ends, whether watched to the end or closed early. A
// rewarded video watched to the end is validated by the "server" before it closes.
#include <memory>
#include <string>

#include "platform/AdSettings.h"
#include "platform/IAudienceNetworkKit.h"
#include "platform/local/LocalAdStage.h"

class LocalAudienceNetworkKit : public IAudienceNetworkKit {
 public:
  LocalAudienceNetworkKit(LocalAdStage& stage, const AdSettings& settings);

  std::unique_ptr<IAudienceNetworkInterstitial> CreateInterstitial(const std::string& placementId) override;
  std::unique_ptr<IAudienceNetworkRewardedVideo> CreateRewardedVideo(const std::string& placementId) override;

 private:
  LocalAdStage& stage_;
  AdSettings::Local settings_;
};
