#pragma once
// The platform services handed to the game by the composition root. Non-owning;
// any pointer may be null where a service is not available (the game then skips it).
class IFileSystem;
class IPreferenceStore;
class IClock;
class IRandom;
class ISoundPlayer;
class IHaptics;
class IGameServices;
class IPushNotifications;
class ILocalNotifications;
class IAnalytics;
class IStoreRating;
class IShare;
class IOpenUrl;
class IAlert;
class IAdvertisingService;
class IVideoAdNetwork;
class IAudienceNetworkKit;
class ITapjoyKit;
class ILocale;

struct Services {
  IFileSystem* files = nullptr;
  IPreferenceStore* prefs = nullptr;
  IClock* clock = nullptr;
  IRandom* random = nullptr;
  ISoundPlayer* sound = nullptr;
  IHaptics* haptics = nullptr;
  IGameServices* gameServices = nullptr;
  IPushNotifications* push = nullptr;
  ILocalNotifications* localNotifications = nullptr;
  IAnalytics* analytics = nullptr;
  IStoreRating* storeRating = nullptr;
  IShare* share = nullptr;
  IOpenUrl* openUrl = nullptr;
  IAlert* alert = nullptr;
  IAdvertisingService* advertising = nullptr;
  IVideoAdNetwork* videoAds = nullptr;
  IAudienceNetworkKit* audienceNetwork = nullptr;
  ITapjoyKit* tapjoy = nullptr;
  ILocale* locale = nullptr;  // the system's languages; null: English unless the player chose
};
