// The page's platform services, built in order and torn down in reverse.
#include "web/WebServices.h"

#include <cstdlib>
#include <string_view>

#include "platform/ILocale.h"

#include "platform/AdSettings.h"
#include "platform/local/LocalPhoneServices.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalRandom.h"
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
  std::unique_ptr<LocalPhoneServices> phone;
  std::unique_ptr<WebShare> share;
  std::unique_ptr<WebOpenUrl> openUrl;
  std::unique_ptr<ListedLocale> locale;

  void Started() override { phone->Started(); }
  void Update(double dt) override { phone->Update(dt); }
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
  LocalPhoneServices::Options phone;
  for (const auto& a : content.achievementInfos) phone.achievementIds.push_back(a.achievementID);
  // Shown by the browser only where the player allowed it; else skipped quietly.
  phone.notifications.present = [](const std::string& title, const std::string& text) {
    ws_notify(title.c_str(), text.c_str());
  };
  phone.adSettingsPath = content.contentDir + "/" + AdSettings::FileName;
  w->phone = std::make_unique<LocalPhoneServices>(*w->files, *w->clock, *w->launcher, dataFolder, std::move(phone));
  w->share = std::make_unique<WebShare>();
  w->openUrl = std::make_unique<WebOpenUrl>();
  std::vector<std::string> languages;
  if (char* list = ws_languages()) {
    std::string_view rest(list);
    for (size_t comma; !rest.empty(); rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1)) {
      comma = rest.find(',');
      if (comma != 0) languages.emplace_back(rest.substr(0, comma));
    }
    std::free(list);
  }
  w->locale = std::make_unique<ListedLocale>(std::move(languages));

  Services& s = w->services;
  s.files = w->files.get();
  s.prefs = w->prefs.get();
  s.clock = w->clock.get();
  s.random = w->random.get();
  s.sound = w->sound.get();
  s.haptics = w->haptics.get();
  s.share = w->share.get();
  s.openUrl = w->openUrl.get();
  s.locale = w->locale.get();
  w->phone->Fill(s);
  w->gameOptions.adPresenter = &w->phone->adKits.stage;
  w->gameOptions.adSettings = &w->phone->adSettings;
  return w;
}
