// Every file of the data folder written while the disk is full: the file as it was stays,
// the failure is said, and what the write carried is not lost: it is on disk after the
// next write that works. One table of the writers, one run of the same steps over each.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "core/WordSearchController.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Obfuscation.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalGameServices.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalPushNotifications.h"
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
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<LocalPreferenceStore> store;
  std::unique_ptr<LocalGameServices> gameServices;
  std::unique_ptr<LocalNotificationCenter> notifications;
  std::unique_ptr<LocalPushNotifications> push;
  std::unique_ptr<LocalAnalytics> analytics;
  // The writer's own word on the last change: false when it said the write failed.
  bool lastOk = true;
  std::map<int, int> coinsAfter;  // the balance after change n

  ~Env() { controller.reset(); }  // it saves on the way out, before its preferences go

  nlohmann::json SaveOnDisk() const {
    auto bytes = files.ReadFile(files.DataPath("save_data.json"));
    if (!bytes) return {};
    return nlohmann::json::parse(*ObfuscateUtf8(*base64::Decode(*bytes), catalog::Catalog{}.prefsKey));
  }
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
  // The writer answers for its write (else only the file system's error line says it).
  bool answers = true;
};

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
     [](Env& e, int n) { e.notifications->Schedule(3600, "Reminder " + std::to_string(n), "", "", ""); },
     [](Env& e) { e.notifications->Schedule(7200, "Later", "", "", ""); },
     [](Env& e, int n) {
       LocalNotificationCenter fresh(e.files, e.clock, e.launcher);
       for (const auto& p : fresh.Pending())
         if (p.title == "Reminder " + std::to_string(n)) return true;
       return false;
     },
     false},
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
     [](Env& e, int) { e.analytics->LogAppActivation(); },
     [](Env& e) { e.analytics->LogAppActivation(); },
     [](Env& e, int n) { return LocalAnalytics(e.files).ActivationCount() >= n; },
     false},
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
    const std::map<std::string, std::string> before = e.files.files;

    e.files.failWrites = true;
    {
      Log::Capture cap;
      w.change(e, 2);
      if (w.answers) {
        EXPECT_FALSE(e.lastOk) << "the writer says the write failed";
      }
      bool logged = false;
      for (const auto& line : cap.Lines()) logged |= line.level == Log::Level::Error;
      EXPECT_TRUE(logged) << "the failure is in the log";
    }
    EXPECT_EQ(e.files.files, before) << "every file stays as it was";
    EXPECT_TRUE(w.onDisk(e, 1));

    e.files.failWrites = false;
    w.next(e);
    EXPECT_TRUE(w.onDisk(e, 2)) << "what the failed write carried is written by the next one that works";
  }
  Log::SetSuppressed(false);
}

}  // namespace
