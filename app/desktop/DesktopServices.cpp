// The desktop's platform services, built in order and torn down in reverse.
#include "desktop/DesktopServices.h"

#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/WordSearchController.h"
#include "frontend/HeadlessClock.h"
#include "platform/AdSettings.h"
#include "platform/Log.h"
#include "platform/local/DataFolderLock.h"
#include "platform/local/DataLogSink.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalHaptics.h"
#include "platform/local/LocalOpenUrl.h"
#include "platform/local/LocalPhoneServices.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/ILocale.h"
#include "platform/Language.h"
#include "platform/local/LocalRandom.h"
#include "platform/local/LocalServiceSet.h"
#include "platform/local/NullSoundPlayer.h"
#include "platform/local/ProcessLauncher.h"
#include "platform/local/SystemClock.h"

namespace {

// A scripted run's own data folder, removed once every service that writes on the way
// out (preferences, tags) is gone: it is the first member, so the last destroyed.
struct TemporaryFolder {
  std::string path;
  ~TemporaryFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

class DesktopServices : public PlatformServices {
 public:
  TemporaryFolder tempData;
  DataFolderLock lock;  // held until everything that writes in the folder is gone
  std::string dataFolder;
  std::optional<uint64_t> seed;
  LocalServiceSet local;
  PosixProcessLauncher* posixLauncher = nullptr;

  void Started() override { local.phone->Started(); }

  void Update(double dt) override {
    local.phone->Update(dt);
    if (posixLauncher) posixLauncher->Reap();
  }

  // A scripted run's restart: the same folder (a temporary one is handed on, not removed)
  // and the clock from where it stands.
  Reopen Reopener() override {
    if (!headlessClock) return nullptr;
    auto keep = std::make_shared<TemporaryFolder>();
    keep->path = std::exchange(tempData.path, std::string());
    return [keep, data = dataFolder, seed = seed, now = headlessClock->NowUtc()](const catalog::Catalog& content) {
      DesktopServiceOptions o;
      o.dataFolder = data;
      o.headless = true;
      o.seed = seed;
      o.clockStart = now;
      std::unique_ptr<PlatformServices> s = BuildDesktopServices(content, std::move(o));
      if (s) static_cast<DesktopServices&>(*s).tempData.path = std::exchange(keep->path, std::string());
      return s;
    };
  }
};

}  // namespace

bool DataFolderUsable(const std::string& folder, std::string* problem) {
  LocalFileSystem files(folder);
  return files.Prepare({WordSearchController::SaveFileName, LocalPreferenceStore::FileName}, problem);
}

std::unique_ptr<PlatformServices> BuildDesktopServices(const catalog::Catalog& content, DesktopServiceOptions options) {
  auto d = std::make_unique<DesktopServices>();
  auto problemIs = [&options](const std::string& line) {
    if (options.reportProblem) options.reportProblem(line);
    else std::cerr << line << "\n";
  };
  std::string data = options.dataFolder;
  if (data.empty() && options.headless) {
    // A scripted run must not read or change the player's own save.
    data = d->tempData.path = LocalFileSystem::MakeTemporaryFolder("wordsearch-headless");
    if (data.empty()) {
      problemIs("wordsearch: cannot make a temporary data folder");
      return nullptr;
    }
  }
  if (data.empty()) data = options.defaultDataFolder;
  if (data.empty()) {
    problemIs("wordsearch: there is no folder to keep the game's progress in: HOME is not set and the account has "
              "no home folder. Start it with --data DIR.");
    return nullptr;
  }
  Log::Info("[SdlApp] Data folder {}", data);
  // Before anything reads the save: a second copy must leave it alone.
  switch (d->lock.Acquire(data)) {
    case DataFolderLock::Result::Locked:
      break;
    case DataFolderLock::Result::HeldElsewhere:
      problemIs(DataFolderLock::HeldMessage(data, d->lock.HolderPid()));
      return nullptr;
    case DataFolderLock::Result::Failed:
      problemIs("wordsearch: cannot use the data folder " + data + ": " + DataFolderLock::kFileName + " " +
                d->lock.Problem());
      return nullptr;
  }
  Log::SetFileOnlyTags({"[LocalGameServices]", "[LocalAdStage]", "[LocalAdvertisingService]", "[LocalVideoAdNetwork]",
                        "[LocalTapjoyKit]", "[LocalAudienceNetworkKit]", "[AudienceNetworkManager]",
                        "[TapjoyManager]", "[AdsController]", "[LocalAnalytics]", "[LocalNotificationCenter]",
                        "[LocalPushNotifications]", "[LocalStoreRating]",
                        // the Audience Network adapter's own lines, untagged
                        "Interstitial ad failed", "RewardedVideo ad failed", "Rewarded video ad not validated",
                        "Interstitial activity destroyed", "Rewarded video activity destroyed", "Game should resume"});
  std::string logProblem;
  auto logSink = DataLogSink::Open(data + "/wordsearch.log", 256 * 1024, &logProblem);
  Log::SetFileSink(logSink);
  // The game plays on without its log: said on stderr only.
  if (!logSink) std::cerr << "wordsearch: the log file in " << data << " cannot be written: it " << logProblem << "\n";
  d->dataFolder = data;
  d->seed = options.seed;

  LocalServiceSet& l = d->local;
  auto files = std::make_unique<LocalFileSystem>(data);
  // A save's flush to the device waits on a thread of its own, never on a frame.
  files->WriteInBackground();
  l.files = std::move(files);
  // A game that cannot keep its progress says so now, not after an evening of play.
  std::string problem;
  if (!DataFolderUsable(data, &problem)) {
    problemIs("wordsearch: " + problem);
    return nullptr;
  }
  l.prefs = std::make_unique<LocalPreferenceStore>(*l.files, content.prefsKey);
  if (options.headless) {
    const DateTime start = options.clockStart ? *options.clockStart
                           : options.seed     ? HeadlessClock::SeededStart()
                                              : SystemClock().NowUtc();
    const int offset = options.seed ? 0 : SystemClock().NowLocal().OffsetMinutes();
    auto clock = std::make_unique<HeadlessClock>(start, offset);
    d->headlessClock = clock.get();
    l.clock = std::move(clock);
  } else {
    l.clock = std::make_unique<SystemClock>();
  }
  auto random = std::make_unique<LocalRandom>(options.seed);
  Log::Info("[SdlApp] Random seed {}", random->Seed());
  l.random = std::move(random);

  // Headless runs go faster than real time; a silent player keeps them repeatable.
  if (options.headless || !options.sound) {
    l.sound = std::make_unique<NullSoundPlayer>();
  } else {
    l.sound = std::move(options.sound);
  }
  l.haptics = std::make_unique<LocalHaptics>();
  if (options.headless) {
    l.launcher = std::make_unique<NoProcessLauncher>();
  } else {
    auto posix = std::make_unique<PosixProcessLauncher>();
    d->posixLauncher = posix.get();
    l.launcher = std::move(posix);
  }

  LocalPhoneServices::Options phone = LocalServiceSet::PhoneOptions(catalog::AchievementIds(content), content.contentDir);
  if (options.headless) phone.notifications.notifyCommand.clear();
  phone.seed = options.seed;
  l.MakePhone(data, std::move(phone));
  if (!options.headless) l.share = std::move(options.share);
  l.openUrl = std::make_unique<LocalOpenUrl>(*l.launcher);
  l.locale = std::make_unique<ListedLocale>(language::FromEnvironment([](const char* name) -> const char* {
    return std::getenv(name);
  }));

  l.Fill(d->services);
  d->gameOptions.seed = options.seed;
  d->gameOptions.adPresenter = l.AdPresenter();
  d->gameOptions.adSettings = l.Ads();
  return d;
}
