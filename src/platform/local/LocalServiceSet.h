#pragma once
// The services a desktop or browser process builds from the local stand-ins, owned in build
// order (destroyed in reverse), and the one place they are handed to the game's Services.
// Each front end's builder makes the members its platform has (null where it has none).
#include <memory>
#include <string>
#include <vector>

#include "platform/IClock.h"
#include "platform/IFileSystem.h"
#include "platform/IHaptics.h"
#include "platform/ILocale.h"
#include "platform/IOpenUrl.h"
#include "platform/IRandom.h"
#include "platform/IShare.h"
#include "platform/ISoundPlayer.h"
#include "platform/Services.h"
#include "platform/local/LocalPhoneServices.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/ProcessLauncher.h"

class IAdPresenter;
struct AdSettings;

struct LocalServiceSet {
  std::unique_ptr<IFileSystem> files;
  std::unique_ptr<LocalPreferenceStore> prefs;
  std::unique_ptr<IClock> clock;
  std::unique_ptr<IRandom> random;
  std::unique_ptr<ISoundPlayer> sound;
  std::unique_ptr<IHaptics> haptics;
  std::unique_ptr<IProcessLauncher> launcher;
  std::unique_ptr<LocalPhoneServices> phone;
  std::unique_ptr<IShare> share;
  std::unique_ptr<IOpenUrl> openUrl;
  std::unique_ptr<ILocale> locale;

  // The phone stand-ins' options every platform shares: the catalog's achievements and the
  // advertisement settings beside the content.
  static LocalPhoneServices::Options PhoneOptions(std::vector<std::string> achievementIds,
                                                  const std::string& contentDir);
  // The phone stand-ins over the files, clock and launcher already made.
  void MakePhone(const std::string& dataFolder, LocalPhoneServices::Options options);
  // Points services at every member (and the phone stand-ins' own).
  void Fill(Services& services) const;
  // The advertisement stage and settings the game's options take (null before MakePhone).
  IAdPresenter* AdPresenter() const;
  const AdSettings* Ads() const;
};
