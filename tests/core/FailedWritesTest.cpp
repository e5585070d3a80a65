// Every file of the data folder written while the disk is full: the file as it was stays,
// the failure is said, and what the write carried is not lost: it is on disk after the
// next write that works. One table of the writers, one run of the same steps over each.
//
// Two writers outside this program are tested where they run, the same way:
// - window.json, written at quit: WindowPlacement.AFullDiskKeepsThePlaceThatWasThere (test_sdl);
// - the print command's PDF: PrintSheets.AFailedPrintSaysSoAndKeepsThePdfThatWasThere (test_print).
// wordsearch.lock holds only the holder's pid for a second copy's message: the lock
// holds whether or not it is written (DataFolderLock.AFullDiskStillLocks, test_platform).
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "FullDisk.h"
#include "TempDir.h"
#include "core/WordSearchController.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Obfuscation.h"
#include "platform/local/DataLogSink.h"
#include "platform/local/LocalAdStage.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalGameServices.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalPushNotifications.h"
#include "platform/local/LocalTapjoyKit.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace {

const std::string kBoard = "KVRTO_Leaderboard";

// What the writers of one run share: the files, and the writer the row made.
struct Env {
  MemoryFileSystem files;
  ManualClock clock;
  RecordingProcessLauncher launcher;
  MemoryPreferenceStore prefs;
  Services services;
  std::filesystem::path dir = fixture::MakeTempDir("failed-writes");
  TempDir disk{"failed-writes-disk"};  // for the writers of real files
  LocalAdStage stage;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<LocalPreferenceStore> store;
  std::unique_ptr<LocalGameServices> gameServices;
  std::unique_ptr<LocalNotificationCenter> notifications;
  std::unique_ptr<LocalPushNotifications> push;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<LocalTapjoyKit> tapjoy;
  std::shared_ptr<DataLogSink> log;
  // The writer's own word on the last change: false when it said the write failed.
  bool lastOk = true;
  std::map<int, int> coinsAfter;  // the balance after change n

  ~Env() {
    controller.reset();  // it saves on the way out, before its preferences go
    if (log) Log::SetFileSink(nullptr);
  }

  std::string OnDisk(const char* name) const { return disk.Path() + "/" + name; }

  nlohmann::json SaveOnDisk() const {
    auto bytes = files.ReadFile(files.DataPath("save_data.json"));
    if (!bytes) return {};
    return nlohmann::json::parse(*ObfuscateUtf8(*base64::Decode(*bytes), catalog::Catalog{}.prefsKey));
  }
};

// How a row's writes are made to fail.
enum class Fail {
  Memory,  // the memory file system's failWrites
  Disk,    // files in a real folder, on a full disk
};
// Where the failure is said.
enum class Said {
  Log,     // an error line in the log
  Stderr,  // once on stderr: the log's own failure
};

struct Writer {
  const char* file;
  std::function<void(Env&)> make;
  // Makes change n (1, 2, ...) and has it written; sets lastOk when the writer answers.
  std::function<void(Env&, int n)> change;
  // What the writer does next that writes again (a later save, the next change, ...).
  std::function<void(Env&)> next;
  // Change n is in the file, as a fresh start would read it.
  std::function<bool(Env&, int n)> onDisk;
  // The writer answers for its write (sets lastOk).
  bool answers = true;
  Fail fail = Fail::Memory;
  Said said = Said::Log;
  // False for the log: a line written on a full disk is lost, never the game; the log
  // works again at once when there is room.
  bool carries = true;
};

// What this process writes to stderr, through a pipe (a full disk does not stop a pipe).
class StderrPipe {
 public:
  StderrPipe() {
    if (::pipe(ends_) != 0) return;
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(ends_[1], 2);
  }
  ~StderrPipe() { Take(); }
  std::string Take() {
    if (saved_ < 0) return text_;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    ::close(ends_[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(ends_[0], buf, sizeof buf)) > 0;) text_.append(buf, static_cast<size_t>(n));
    ::close(ends_[0]);
    return text_;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_ = -1;
  std::string text_;
};

AdSettings TapjoySettings() {
  AdSettings s;
  s.tapjoy.connectDelaySeconds = 1.0;
  return s;
}

std::string ListText(int n) {
  std::string text;
  for (const char* w : {"cat", "dog", "hen", "fox", "owl", "bee"}) text += w + std::to_string(n) + "\n";
  return text;
}

const std::vector<Writer> kWriters = {
    {"save_data.json",
     [](Env& e) {
       e.services.files = &e.files;
       e.services.prefs = &e.prefs;
       e.services.clock = &e.clock;
       e.controller = std::make_unique<WordSearchController>(fixture::StandardCatalog(e.dir), e.services);
     },
     [](Env& e, int n) {
       e.controller->AddCoins(1000 * n);
       e.coinsAfter[n] = e.controller->GetCoins();
       e.lastOk = e.controller->LastSaveOk();
     },
     [](Env& e) { e.controller->OnApplicationPause(true); },
     [](Env& e, int n) { return e.SaveOnDisk().value("Coins", 0) == e.coinsAfter[n]; }},
    {"preferences",
     [](Env& e) { e.store = std::make_unique<LocalPreferenceStore>(e.files); },
     [](Env& e, int n) {
       e.store->SetInt("LastReward", n);
       e.lastOk = e.store->Flush();
     },
     [](Env& e) { e.store->Flush(); },
     [](Env& e, int n) { return LocalPreferenceStore(e.files).GetInt("LastReward") == n; }},
    {"word_lists.json",
     [](Env& e) {
       e.services.files = &e.files;
       e.services.prefs = &e.prefs;
       e.controller = std::make_unique<WordSearchController>(fixture::StandardCatalog(e.dir), e.services);
     },
     [](Env& e, int n) { e.lastOk = e.controller->ImportWordList(ListText(n), "List " + std::to_string(n)).accepted; },
     // A refused import is not kept: the player imports it again.
     [](Env& e) { e.controller->ImportWordList(ListText(2), "List 2"); },
     [](Env& e, int n) {
       auto text = e.files.ReadFile(e.files.DataPath("word_lists.json"));
       return text && text->find("List " + std::to_string(n)) != std::string::npos;
     }},
    {"leaderboard and achievements",
     [](Env& e) {
       LocalGameServices::Options o;
       o.achievementIds = {"ach_a"};
       e.gameServices = std::make_unique<LocalGameServices>(e.files, o);
       e.gameServices->Initialise();
       e.gameServices->Update();
     },
     [](Env& e, int n) {
       e.gameServices->ReportScore(kBoard, 100 * n, [&e](bool ok) { e.lastOk = ok; });
       e.gameServices->Update();
     },
     // The game reports its best again at the next board.
     [](Env& e) {
       e.gameServices->ReportScore(kBoard, 200, nullptr);
       e.gameServices->Update();
     },
     [](Env& e, int n) {
       LocalGameServices fresh(e.files, {});
       const auto s = fresh.Score(kBoard);
       return s && s->best == 100 * n;
     }},
    {"notifications",
     [](Env& e) { e.notifications = std::make_unique<LocalNotificationCenter>(e.files, e.clock, e.launcher); },
     [](Env& e, int n) {
       e.notifications->Schedule(3600, "Reminder " + std::to_string(n), "", "", "");
       e.lastOk = e.notifications->LastWriteOk();
     },
     [](Env& e) { e.notifications->Schedule(7200, "Later", "", "", ""); },
     [](Env& e, int n) {
       LocalNotificationCenter fresh(e.files, e.clock, e.launcher);
       for (const auto& p : fresh.Pending())
         if (p.title == "Reminder " + std::to_string(n)) return true;
       return false;
     }},
    {"push tags",
     [](Env& e) { e.push = std::make_unique<LocalPushNotifications>(e.files); },
     [](Env& e, int n) {
       e.push->SendTag("Tag" + std::to_string(n), "1");
       e.lastOk = e.push->Flush();
     },
     [](Env& e) {
       e.push->SendTag("Later", "1");
       e.push->Update();
     },
     [](Env& e, int n) { return LocalPushNotifications(e.files).Tags().count("Tag" + std::to_string(n)) > 0; }},
    {"analytics",
     [](Env& e) {
       e.analytics = std::make_unique<LocalAnalytics>(e.files);
       e.analytics->Initialise(nullptr);
       e.analytics->Update();
     },
     [](Env& e, int) {
       e.analytics->LogAppActivation();
       e.lastOk = e.analytics->LastWriteOk();
     },
     [](Env& e) { e.analytics->LogAppActivation(); },
     [](Env& e, int n) { return LocalAnalytics(e.files).ActivationCount() >= n; }},
    // The offer wall's currency: a spend that cannot be stored is refused, so the player
    // keeps it and spends again.
    {"tapjoy_balance.json",
     [](Env& e) {
       std::ofstream(e.OnDisk("tapjoy_balance.json")) << R"({"balance": 100})";
       e.tapjoy = std::make_unique<LocalTapjoyKit>(e.stage, TapjoySettings(), e.OnDisk("tapjoy_balance.json"));
       e.stage.Update(1);
       e.tapjoy->OnSpendCurrencyResponse.Add([&e](const std::string&, int) { e.lastOk = true; });
       e.tapjoy->OnSpendCurrencyResponseFailure.Add([&e](const std::string&) { e.lastOk = false; });
     },
     [](Env& e, int) {
       e.tapjoy->SpendCurrency(1);
       e.stage.Update(0);
     },
     [](Env& e) {
       e.tapjoy->SpendCurrency(1);
       e.stage.Update(0);
     },
     [](Env& e, int n) {
       LocalAdStage stage;
       return LocalTapjoyKit(stage, TapjoySettings(), e.OnDisk("tapjoy_balance.json")).Balance() == 100 - n;
     },
     true, Fail::Disk},
    {"wordsearch.log",
     [](Env& e) {
       e.log = DataLogSink::Open(e.OnDisk("wordsearch.log"), 1 << 20, nullptr);
       Log::SetFileSink(e.log);
     },
     [](Env&, int n) { Log::Warning("[Test] line {}", n); },
     [](Env&) { Log::Warning("[Test] line 3"); },
     [](Env& e, int n) {
       std::ifstream in(e.OnDisk("wordsearch.log"));
       const std::string text(std::istreambuf_iterator<char>(in), {});
       return text.find("[Test] line " + std::to_string(n)) != std::string::npos;
     },
     false, Fail::Disk, Said::Stderr, false},
};

TEST(FailedWrites, EveryWriterKeepsTheOldFileSaysSoAndLosesNothing) {
  Log::SetSuppressed(true);
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.file);
    Env e;
    w.make(e);
    w.change(e, 1);
    ASSERT_TRUE(e.lastOk);
    ASSERT_TRUE(w.onDisk(e, 1)) << "the first change is written";
    auto filesNow = [&] { return w.fail == Fail::Memory ? e.files.files : FullDisk::Files(e.disk.Path()); };
    const std::map<std::string, std::string> before = filesNow();

    {
      e.files.failWrites = w.fail == Fail::Memory;
      std::optional<FullDisk> full;
      if (w.fail == Fail::Disk) full.emplace();
      Log::Capture cap;
      StderrPipe stderrPipe;
      // Twice: a second failure must not undo the first's care, nor say it again where once is enough.
      w.change(e, 2);
      w.change(e, 2);
      const std::string stderrText = stderrPipe.Take();
      if (w.answers) {
        EXPECT_FALSE(e.lastOk) << "the writer says the write failed";
      }
      if (w.said == Said::Log) {
        bool logged = false;
        for (const auto& line : cap.Lines())
          logged |= line.level == Log::Level::Error && line.text.find("[MemoryFileSystem]") == std::string::npos;
        EXPECT_TRUE(logged) << "the writer itself logs the failure";
      } else {
        size_t said = 0;
        for (size_t at = stderrText.find("cannot be written"); at != std::string::npos;
             at = stderrText.find("cannot be written", at + 1))
          ++said;
        EXPECT_EQ(said, 1u) << "said once on stderr: " << stderrText;
      }
      e.files.failWrites = false;
    }
    EXPECT_EQ(filesNow(), before) << "every file stays as it was";
    EXPECT_TRUE(w.onDisk(e, 1));

    w.next(e);
    if (w.carries) {
      EXPECT_TRUE(w.onDisk(e, 2)) << "what the failed write carried is written by the next one that works";
    } else {
      EXPECT_TRUE(w.onDisk(e, 3)) << "the writer works again once there is room";
    }
  }
  Log::SetSuppressed(false);
}

}  // namespace
