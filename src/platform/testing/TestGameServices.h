/*
 * Calls update counters and lists at once, while their answers are queued in calls_ and delivered
 * when the test runs Update(). The outcome of a report or load is worked out when the call is
 * made, but a sign-in reads its outcome when its answer runs. signedIn_ links the two: it starts
 * false, so until a sign-in has been delivered or SetSignedIn(true) was used, reports answer false
 * and loads answer empty.
 */
#pragma once
// Scriptable game services for tests. Like the real ones, every answer waits for the
// next Update(). signInSucceeds and reportsSucceed make sign-in and reports fail;
// loadedScore and loadedAchievements are what the loads answer. Every call is recorded.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IGameServices.h"
#include "platform/local/DeferredCalls.h"

class TestGameServices : public IGameServices {
 public:
  bool signInSucceeds = true;
  bool reportsSucceed = true;
  // Empty stands for no score; LoadScore also answers empty while signed out, whatever is set
  // here.
  std::optional<int64_t> loadedScore;
  std::vector<AchievementProgress> loadedAchievements;
  // What the records queries answer.
  std::string playerName;
  std::map<std::string, LeaderboardScore> scoresOnRecord;
  std::vector<AchievementProgress> achievementsOnRecord;

  struct ScoreReport {
    std::string leaderboardId;
    int64_t score;
  };
  struct ProgressReport {
    std::string achievementId;
    double percent;
  };
  std::vector<ScoreReport> scoreReports;
  std::vector<ProgressReport> progressReports;
  std::vector<std::string> scoreLoads;
  int achievementLoads = 0;
  int initialiseCalls = 0;
  int leaderboardUIShown = 0;
  int achievementsUIShown = 0;
  int signOuts = 0;

  void Update() { calls_.Run(); }
  size_t PendingAnswers() const { return calls_.Pending(); }

  void Initialise() override {
    ++initialiseCalls;
    // signInSucceeds is read inside the queued call, so a test may still change it between
    // Initialise() and Update(). signedIn_ is set before the event so that listeners already see
    // the new state.
    calls_.Post([this] {
      signedIn_ = signInSucceeds;
      if (signedIn_) OnSignInSucceeded.Invoke();
      else OnSignInFailed.Invoke("sign-in refused");
    });
  }
  bool IsInitialised() const override { return signedIn_; }
  void SignOut() override {
    ++signOuts;
    // Takes effect at once and raises no event; report and load answers already queued keep their
    // outcome.
    signedIn_ = false;
  }
  // Signs in at once, without events (a test's starting state).
  void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }

  void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> callback) override {
    scoreReports.push_back({leaderboardId, score});
    Answer(std::move(callback), signedIn_ && reportsSucceed);
  }
  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> callback) override {
    progressReports.push_back({achievementId, percent});
    Answer(std::move(callback), signedIn_ && reportsSucceed);
  }
  void LoadScore(const std::string& leaderboardId, std::function<void(std::optional<int64_t>)> callback) override {
    scoreLoads.push_back(leaderboardId);
    // The score is copied now, so changing loadedScore before Update() does not alter this answer.
    auto score = signedIn_ ? loadedScore : std::nullopt;
    if (callback) calls_.Post([cb = std::move(callback), score] { cb(score); });
  }
  void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> callback) override {
    ++achievementLoads;
    auto list = signedIn_ ? loadedAchievements : std::vector<AchievementProgress>{};
    if (callback) calls_.Post([cb = std::move(callback), list = std::move(list)] { cb(list); });
  }
  void ShowLeaderboardUI() override {
    ++leaderboardUIShown;
    calls_.Post([this] { OnLeaderboardUIRequested.Invoke(); });
  }
  void ShowAchievementsUI() override {
    ++achievementsUIShown;
    calls_.Post([this] { OnAchievementsUIRequested.Invoke(); });
  }
  // The records queries answer directly, without waiting for Update() and without looking at
  // signedIn_.
  std::string PlayerName() const override { return playerName; }
  std::optional<LeaderboardScore> ScoreOnRecord(const std::string& leaderboardId) const override {
    auto it = scoresOnRecord.find(leaderboardId);
    return it == scoresOnRecord.end() ? std::nullopt : std::optional<LeaderboardScore>(it->second);
  }
  std::vector<AchievementProgress> AchievementsOnRecord() const override { return achievementsOnRecord; }

 private:
  // A null callback queues nothing, so such a report is recorded but adds no pending answer.
  void Answer(std::function<void(bool)> callback, bool ok) {
    if (callback) calls_.Post([cb = std::move(callback), ok] { cb(ok); });
  }
  bool signedIn_ = false;
  DeferredCalls calls_;
};
