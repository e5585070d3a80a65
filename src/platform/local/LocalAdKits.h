#pragma once
// The four desktop ad kits on one shared stage, for the composition root. Members are
// built in order and destroyed in reverse, so the stage outlives every kit; the ad
// adapters built on these kits must be destroyed before the bundle.
#include <string>

#include "platform/AdSettings.h"
#include "platform/local/LocalAdStage.h"
#include "platform/local/LocalAdvertisingService.h"
#include "platform/local/LocalAudienceNetworkKit.h"
#include "platform/local/LocalTapjoyKit.h"
#include "platform/local/LocalVideoAdNetwork.h"

struct LocalAdKits {
  static constexpr const char* TapjoyBalanceFileName = "tapjoy_balance.json";

  // dataDir: the app's data folder, where the Tapjoy balance is kept.
  LocalAdKits(const AdSettings& settings, const std::string& dataDir)
      : stage(settings.local.seed),
        advertising(stage, settings),
        video(stage, settings),
        audienceNetwork(stage, settings),
        tapjoy(stage, settings, dataDir.empty() ? std::string(TapjoyBalanceFileName)
                                                : dataDir + "/" + TapjoyBalanceFileName) {}

  // One frame: counts the ad on stage down and delivers the kits' events.
  void Update(double dt) { stage.Update(dt); }

  LocalAdStage stage;
  LocalAdvertisingService advertising;
  LocalVideoAdNetwork video;
  LocalAudienceNetworkKit audienceNetwork;
  LocalTapjoyKit tapjoy;
};
