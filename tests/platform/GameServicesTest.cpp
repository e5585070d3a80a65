/*
 * Checks that game services answer in the way an online service would: a request only queues its
 * answer, and the next Update delivers it. Tests therefore follow the order ask, check that
 * nothing has happened, Update, check the answer. Scores and achievements live in a record in the
 * file system passed in, so a second instance over the same MemoryFileSystem stands for a second
 * run of the game. Further cases cover failed sign-in, refused reports, a damaged record and the
 * test double's own failure switch.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/local/LocalGameServices.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/TestGameServices.h"

namespace {

const std::string kBoard = "KVRTO_Leaderboard";

// Sets the known achievement ids and leaves the other options at their defaults.
LocalGameServices::Options Defined(std::vector<std::string> ids) {
  LocalGameServices::Options o;
  o.achievementIds = std::move(ids);
  return o;
}

// Initialise only asks; the Update delivers the answer, so both are needed. A failed ASSERT here
// leaves this helper but not the calling test, which goes on with its remaining checks.
void SignIn(LocalGameServices& services) {
  services.Initialise();
  services.Update();
  ASSERT_TRUE(services.IsInitialised());
}

TEST(LocalGameServices, EveryAnswerArrivesOnALaterUpdate) {
  MemoryFileSystem files;
  LocalGameServices services(files, Defined({"ach_a", "ach_b"}));
  std::vector<std::string> events;
  services.OnSignInSucceeded.Add([&] {
    events.push_back("signed in");
    // Asking from inside an answer waits for the next frame too.
    services.LoadScore(kBoard, [&](std::optional<int64_t> s) { events.push_back(s ? "score" : "no score"); });
  });
  services.OnLeaderboardUIRequested.Add([&] { events.push_back("leaderboard ui"); });

  services.Initialise();
  EXPECT_FALSE(services.IsInitialised());
  EXPECT_TRUE(events.empty());
  services.Update();
  // The score load asked inside the sign-in handler must not be answered within this same Update,
  // or "no score" would already be in the list.
  EXPECT_EQ(events, std::vector<std::string>{"signed in"});
  EXPECT_TRUE(services.IsInitialised());

  services.ReportScore(kBoard, 230, [&](bool ok) { events.push_back(ok ? "reported" : "report failed"); });
  services.ReportProgress("ach_a", 100, [&](bool ok) { events.push_back(ok ? "progress" : "progress failed"); });
  services.ShowLeaderboardUI();
  // Still only "signed in": neither the reports nor the UI request may call back before Update.
  EXPECT_EQ(events.size(), 1u);
  services.Update();
  // The score load asked during sign-in answers first, before the score was reported.
  EXPECT_EQ(events,
            (std::vector<std::string>{"signed in", "no score", "reported", "progress", "leaderboard ui"}));
}

TEST(LocalGameServices, ScoresAndAchievementsPersistAcrossInstances) {
  MemoryFileSystem files;
  {
    LocalGameServices services(files, Defined({"ach_a", "ach_b"}));
    SignIn(services);
    services.ReportScore(kBoard, 230, nullptr);
    // The record keeps two numbers per board: after 230 and then 120, best is 230 and last is 120.
    services.ReportScore(kBoard, 120, nullptr);  // lower: best stays, last moves
    services.ReportProgress("ach_b", 40, nullptr);
    services.ReportProgress("ach_a", 100, nullptr);
    services.ReportProgress("ach_b", 20, nullptr);  // progress never goes back
    services.Update();
  }
  LocalGameServices services(files, Defined({"ach_a", "ach_b", "ach_c"}));
  // Read before any sign-in, so the record is loaded by the constructor and Score does not need a
  // player.
  ASSERT_TRUE(services.Score(kBoard).has_value());
  EXPECT_EQ(services.Score(kBoard)->best, 230);
  EXPECT_EQ(services.Score(kBoard)->last, 120);
  SignIn(services);

  std::optional<int64_t> loaded;
  std::vector<AchievementProgress> achievements;
  services.LoadScore(kBoard, [&](std::optional<int64_t> s) { loaded = s; });
  services.LoadAchievements([&](std::vector<AchievementProgress> list) { achievements = std::move(list); });
  services.Update();
  EXPECT_EQ(loaded, 230);
  // Every defined achievement is listed, including ach_c, which was never reported and stands at
  // 0. ach_a comes first although ach_b was reported before it.
  ASSERT_EQ(achievements.size(), 3u);
  EXPECT_EQ(achievements[0].id, "ach_a");
  EXPECT_TRUE(achievements[0].completed);
  EXPECT_EQ(achievements[1].id, "ach_b");
  EXPECT_FALSE(achievements[1].completed);
  // 40 followed by 20 stays 40.
  EXPECT_DOUBLE_EQ(achievements[1].percentCompleted, 40);
  EXPECT_EQ(achievements[2].id, "ach_c");
  EXPECT_DOUBLE_EQ(achievements[2].percentCompleted, 0);
}

TEST(LocalGameServices, ReportsFailWithoutAPlayerAnUnknownIdOrAWritableRecord) {
  MemoryFileSystem files;
  LocalGameServices services(files, Defined({"ach_a"}));
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };

  services.ReportScore(kBoard, 10, record);  // not signed in
  services.ReportProgress("ach_a", 100, record);
  // Starts with a value so that the empty answer can be told apart from no answer at all.
  std::optional<int64_t> score = 1;
  services.LoadScore(kBoard, [&](std::optional<int64_t> s) { score = s; });
  services.ShowAchievementsUI();  // nothing to show without a player
  int uiRequests = 0;
  // Added after the request but before Update, so a request that had been queued would still reach
  // this handler and be counted.
  services.OnAchievementsUIRequested.Add([&] { ++uiRequests; });
  services.Update();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(score.has_value());
  EXPECT_EQ(uiRequests, 0);

  SignIn(services);
  answers.clear();
  // Fails because the id is not among the defined ones, while writes still work. The two reports
  // after it have valid ids and fail on the write.
  services.ReportProgress("ach_unknown", 100, record);
  files.failWrites = true;
  services.ReportScore(kBoard, 50, record);
  services.ReportProgress("ach_a", 100, record);
  services.Update();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(services.Score(kBoard).has_value());  // a failed report changes nothing
  EXPECT_FALSE(services.Achievements()[0].completed);

  files.failWrites = false;
  // The same report as before now succeeds, so an earlier failure does not block later ones.
  services.ReportScore(kBoard, 50, record);
  services.Update();
  EXPECT_TRUE(answers.back());
}

TEST(LocalGameServices, FailedSignInRaisesTheFailureEventAndSignOutEndsTheSession) {
  MemoryFileSystem files;
  LocalGameServices::Options o;
  // The sign-in still answers on Update, but through OnSignInFailed.
  o.signInSucceeds = false;
  LocalGameServices services(files, o);
  int failures = 0, successes = 0;
  services.OnSignInFailed.Add([&](const std::string&) { ++failures; });
  services.OnSignInSucceeded.Add([&] { ++successes; });
  services.Initialise();
  services.Update();
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(services.IsInitialised());

  // A failed sign-in is not final: Initialise may be called again on the same instance.
  services.SetSignInSucceeds(true);
  services.Initialise();
  // The queued success must be dropped here; otherwise the next Update would sign the player back
  // in after the sign-out.
  services.SignOut();  // before the answer: the sign-in is abandoned
  services.Update();
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(services.IsInitialised());

  SignIn(services);
  EXPECT_EQ(successes, 1);
  services.SignOut();
  EXPECT_FALSE(services.IsInitialised());
}

TEST(LocalGameServices, DamagedRecordIsKeptAsideAndServicesStartAfresh) {
  MemoryFileSystem files;
  // An array that is never closed, so parsing fails. The constructor moves the file to the
  // ".corrupt" name, which keeps the player's data from being overwritten by the next save.
  files.files["/data/gameservices.json"] = "[1,2";
  LocalGameServices services(files);
  EXPECT_TRUE(services.Scores().empty());
  EXPECT_EQ(files.files["/data/gameservices.json.corrupt"], "[1,2");
}

TEST(TestGameServices, ReportsCanBeMadeToFailAndAnswerOnUpdate) {
  TestGameServices services;
  services.SetSignedIn(true);
  services.reportsSucceed = false;
  // An optional tells "not answered yet" from "answered false"; a plain bool could not.
  std::optional<bool> answer;
  services.ReportProgress("ach_a", 100, [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer.has_value());
  services.Update();
  EXPECT_EQ(answer, false);
  // The report is recorded even though it was made to fail, so a test can check what was sent
  // either way.
  ASSERT_EQ(services.progressReports.size(), 1u);
  EXPECT_EQ(services.progressReports[0].achievementId, "ach_a");
}

}  // namespace
