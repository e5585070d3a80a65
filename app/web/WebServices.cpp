// The page's platform services, built in order and torn down in reverse.
#include "web/WebServices.h"

#include <cstdlib>
#include <string_view>

#include "platform/ILocale.h"

#include "platform/AdSettings.h"
#include "platform/local/LocalPhoneServices.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalRandom.h"
#include "platform/local/LocalServiceSet.h"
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

// Owns the whole service set, so the caller's one pointer keeps it alive. Both overrides
// dereference local.phone unchecked: MakePhone must have run before either is called, as it has by
// the time the builder returns.
class WebServices : public PlatformServices {
 public:
  LocalServiceSet local;

  void Started() override { local.phone->Started(); }
  void Update(double dt) override { local.phone->Update(dt); }
};

}  // namespace

std::unique_ptr<PlatformServices> BuildWebServices(const catalog::Catalog& content, const std::string& dataFolder) {
  auto w = std::make_unique<WebServices>();
  LocalServiceSet& l = w->local;
  l.files = std::make_unique<WebFileSystem>(dataFolder);
  // Built on the file system object itself, so l.files has to be set first.
  l.prefs = std::make_unique<LocalPreferenceStore>(*l.files, content.prefsKey);
  l.clock = std::make_unique<SystemClock>();
  l.random = std::make_unique<LocalRandom>(std::nullopt);
  l.sound = std::make_unique<WebSoundPlayer>(content.contentDir + "/sounds");
  l.haptics = std::make_unique<WebHaptics>();
  l.launcher = std::make_unique<NoLauncher>();
  LocalPhoneServices::Options phone = LocalServiceSet::PhoneOptions(catalog::AchievementIds(content), content.contentDir);
  // Shown by the browser only where the player allowed it; else skipped quietly.
  phone.notifications.present = [](const std::string& title, const std::string& text) {
    ws_notify(title.c_str(), text.c_str());
  };
  // The options are moved away here: whatever the phone services need must be set in them before
  // this call.
  l.MakePhone(dataFolder, std::move(phone));
  l.share = std::make_unique<WebShare>();
  l.openUrl = std::make_unique<WebOpenUrl>();
  std::vector<std::string> languages;
  // Null leaves the list empty, and the locale is then built from no languages.
  if (char* list = ws_languages()) {
    std::string_view rest(list);
    // With "de,en" the first pass finds the comma at 2, takes "de" and drops three characters; the
    // second finds none, takes "en" and drops the rest, which ends the loop.
    for (size_t comma; !rest.empty(); rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1)) {
      comma = rest.find(',');
      // A comma at 0 means an empty entry, as in "de,,en", and is skipped.
      if (comma != 0) languages.emplace_back(rest.substr(0, comma));
    }
    // Freed only after the loop, since rest points into this buffer; the strings in languages are
    // copies.
    std::free(list);
  }
  l.locale = std::make_unique<ListedLocale>(std::move(languages));

  // Comes after the assignments above, so the set is complete when it fills the services.
  l.Fill(w->services);
  w->gameOptions.adPresenter = l.AdPresenter();
  w->gameOptions.adSettings = l.Ads();
  return w;
}
