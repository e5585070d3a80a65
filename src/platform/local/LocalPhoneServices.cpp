// The phone-only stand-ins, built in the order they depend on each other.
#include "platform/local/LocalPhoneServices.h"

#include <utility>

namespace {

// A seed named in the settings file wins; 0 there counts as none. The XOR gives the ads a seed
// other than the run's own: run seed 1 becomes 0x9E3779B97F4A7C14.
AdSettings LoadAdSettingsFor(const std::string& path, std::optional<uint64_t> seed) {
  AdSettings settings = LoadAdSettings(path).settings;
  if (seed && settings.local.seed == 0) settings.local.seed = *seed ^ 0x9E3779B97F4A7C15ull;
  return settings;
}

LocalGameServices::Options GameServicesOptions(std::vector<std::string> ids) {
  LocalGameServices::Options o;
  o.achievementIds = std::move(ids);
  return o;
}

}  // namespace

// Members are built in the order the struct declares them, whatever the order here, so adSettings
// must stay declared before adKits, which is built from it.
LocalPhoneServices::LocalPhoneServices(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher,
                                       const std::string& dataFolder, Options options)
    : adSettings(LoadAdSettingsFor(options.adSettingsPath, options.seed)),
      gameServices(files, GameServicesOptions(std::move(options.achievementIds))),
      push(files),
      notifications(files, clock, launcher, std::move(options.notifications)),
      analytics(files),
      adKits(adSettings, dataFolder) {}

void LocalPhoneServices::Update(double dt) {
  adKits.Update(dt);
  gameServices.Update();
  push.Update();
  notifications.Update();
  analytics.Update();
}

// Hands out pointers to members, so this object must stay in place and outlive the use of s.
void LocalPhoneServices::Fill(Services& s) {
  s.gameServices = &gameServices;
  s.push = &push;
  s.localNotifications = &notifications;
  s.analytics = &analytics;
  s.storeRating = &storeRating;
  s.alert = &alert;
  s.advertising = &adKits.advertising;
  s.videoAds = &adKits.video;
  s.audienceNetwork = &adKits.audienceNetwork;
  s.tapjoy = &adKits.tapjoy;
}
