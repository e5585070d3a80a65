// The page's platform services, built in order and torn down in reverse.
#include "web/WebServices.h"

#include "platform/AdSettings.h"
#include "platform/local/LocalAdKits.h"
#include "platform/local/LocalAlert.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalGameServices.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalPushNotifications.h"
#include "platform/local/LocalRandom.h"
#include "platform/local/LocalStoreRating.h"
#include "platform/local/ProcessLauncher.h"
#include "platform/local/SystemClock.h"
#include "platform/web/WebBrowserServices.h"
#include "platform/web/WebGlue.h"
#include "platform/web/WebSoundPlayer.h"

namespace {

// A page starts no programs: whatever would ask for one is told it is not there.
class NoLauncher : public IProcessLauncher {
 public:
  bool IsOnPath(const std::string&) const override { return false; }
  bool Launch(const std::vector<std::string>&) override { return false; }
  std::optional<int> Run(const std::vector<std::string>&, std::string_view, double) override { return std::nullopt; }
};

class WebServices : public PlatformServices {
 public:
  std::unique_ptr<WebFileSystem> files;
  std::unique_ptr<LocalPreferenceStore> prefs;
  std::unique_ptr<SystemClock> clock;
  std::unique_ptr<LocalRandom> random;
  std::unique_ptr<WebSoundPlayer> sound;
  std::unique_ptr<WebHaptics> haptics;
  std::unique_ptr<NoLauncher> launcher;
  std::unique_ptr<LocalGameServices> gameServices;
  std::unique_ptr<LocalPushNotifications> push;
  std::unique_ptr<LocalNotificationCenter> notifications;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<LocalStoreRating> storeRating;
  std::unique_ptr<WebShare> share;
  std::unique_ptr<WebOpenUrl> openUrl;
  std::unique_ptr<LocalAlert> alert;
  AdSettings adSettings;
  std::unique_ptr<LocalAdKits> adKits;

  // The game services sign in at launch, as a phone's do; the answer comes a frame later.
  void Started() override { gameServices->Initialise(); }

  void Update(double dt) override {
    adKits->Update(dt);
    gameServices->Update();
    push->Update();
    notifications->Update();
    analytics->Update();
  }
};

}  // namespace

std::unique_ptr<PlatformServices> BuildWebServices(const catalog::Catalog& content, const std::string& dataFolder) {
  auto w = std::make_unique<WebServices>();
  w->files = std::make_unique<WebFileSystem>(dataFolder);
  w->prefs = std::make_unique<LocalPreferenceStore>(*w->files, content.prefsKey);
  w->clock = std::make_unique<SystemClock>();
  w->random = std::make_unique<LocalRandom>(std::nullopt);
  w->sound = std::make_unique<WebSoundPlayer>(content.contentDir + "/sounds");
  w->haptics = std::make_unique<WebHaptics>();
  w->launcher = std::make_unique<NoLauncher>();
  LocalGameServices::Options gs;
  for (const auto& a : content.achievementInfos) gs.achievementIds.push_back(a.achievementID);
  w->gameServices = std::make_unique<LocalGameServices>(*w->files, gs);
  w->push = std::make_unique<LocalPushNotifications>(*w->files);
  LocalNotificationCenter::Options no;
  // Shown by the browser only where the player allowed it; else skipped quietly.
  no.present = [](const std::string& title, const std::string& text) { ws_notify(title.c_str(), text.c_str()); };
  w->notifications = std::make_unique<LocalNotificationCenter>(*w->files, *w->clock, *w->launcher, no);
  w->analytics = std::make_unique<LocalAnalytics>(*w->files);
  w->storeRating = std::make_unique<LocalStoreRating>();
  w->share = std::make_unique<WebShare>();
  w->openUrl = std::make_unique<WebOpenUrl>();
  w->alert = std::make_unique<LocalAlert>();
  w->adSettings = LoadAdSettings(content.contentDir + "/" + AdSettings::FileName).settings;
  w->adKits = std::make_unique<LocalAdKits>(w->adSettings, dataFolder);

  Services& s = w->services;
  s.files = w->files.get();
  s.prefs = w->prefs.get();
  s.clock = w->clock.get();
  s.random = w->random.get();
  s.sound = w->sound.get();
  s.haptics = w->haptics.get();
  s.gameServices = w->gameServices.get();
  s.push = w->push.get();
  s.localNotifications = w->notifications.get();
  s.analytics = w->analytics.get();
  s.storeRating = w->storeRating.get();
  s.share = w->share.get();
  s.openUrl = w->openUrl.get();
  s.alert = w->alert.get();
  s.advertising = &w->adKits->advertising;
  s.videoAds = &w->adKits->video;
  s.audienceNetwork = &w->adKits->audienceNetwork;
  s.tapjoy = &w->adKits->tapjoy;
  w->gameOptions.adPresenter = &w->adKits->stage;
  w->gameOptions.adSettings = &w->adSettings;
  return w;
}
