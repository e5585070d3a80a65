#include "platform/local/LocalServiceSet.h"

#include <utility>

#include "platform/AdSettings.h"

LocalPhoneServices::Options LocalServiceSet::PhoneOptions(std::vector<std::string> achievementIds,
                                                          const std::string& contentDir) {
  LocalPhoneServices::Options o;
  o.achievementIds = std::move(achievementIds);
  o.adSettingsPath = contentDir + "/" + AdSettings::FileName;
  return o;
}

void LocalServiceSet::MakePhone(const std::string& dataFolder, LocalPhoneServices::Options options) {
  phone = std::make_unique<LocalPhoneServices>(*files, *clock, *launcher, dataFolder, std::move(options));
}

void LocalServiceSet::Fill(Services& s) const {
  s.files = files.get();
  s.prefs = prefs.get();
  s.clock = clock.get();
  s.random = random.get();
  s.sound = sound.get();
  s.haptics = haptics.get();
  s.share = share.get();
  s.openUrl = openUrl.get();
  s.locale = locale.get();
  if (phone) phone->Fill(s);
}

IAdPresenter* LocalServiceSet::AdPresenter() const { return phone ? &phone->adKits.stage : nullptr; }

const AdSettings* LocalServiceSet::Ads() const { return phone ? &phone->adSettings : nullptr; }
