#pragma once
// The phone-only services a front end without them stands in for the same way: game
// services, push tags, local notifications, analytics, store rating, alerts and the four
// ad kits, all kept in the data folder. The desktop and the browser build share them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdSettings.h"
#include "platform/Services.h"
#include "platform/local/LocalAdKits.h"
#include "platform/local/LocalAlert.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalGameServices.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalPushNotifications.h"
#include "platform/local/LocalStoreRating.h"

struct LocalPhoneServices {
  struct Options {
    std::vector<std::string> achievementIds;
    LocalNotificationCenter::Options notifications;
    std::string adSettingsPath;  // the content's ad settings file
    // A repeatable run: the ad stage draws from this when the settings name no seed.
    std::optional<uint64_t> seed;
  };

  LocalPhoneServices(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher,
                     const std::string& dataFolder, Options options);

  // The game services sign in when the platform starts them, as a phone's do at launch;
  // the answer arrives on a later frame, after the game has subscribed.
  void Started() { gameServices.Initialise(); }
  // One frame of every stand-in: the ad on stage, answers and due notifications.
  void Update(double dt);
  // Points the game's door at these stand-ins.
  void Fill(Services& services);

  AdSettings adSettings;
  LocalGameServices gameServices;
  LocalPushNotifications push;
  LocalNotificationCenter notifications;
  LocalAnalytics analytics;
  LocalStoreRating storeRating;
  LocalAlert alert;
  LocalAdKits adKits;
};
