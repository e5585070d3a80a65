#pragma once
// Game services on the desktop: the player signs in locally; the best and last score of
// every leaderboard and the progress of every achievement are kept in
// "gameservices.json" in the data folder. Answers are delivered by Update(), called
// once per frame. A report whose record cannot be written fails and changes nothing,
// so the game reports it again later.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/IFileSystem.h"
#include "platform/IGameServices.h"
#include "platform/local/DeferredCalls.h"

class LocalGameServices : public IGameServices {
 public:
  static constexpr const char* FileName = "gameservices.json";

  struct Options {
    bool signInSucceeds = true;
    // Empty: the name the message catalog gives a player of this device ("Local Player").
    std::string playerName;
    // The achievements the game defines; reports of other ids fail like on a real
    // service. Empty: every id is accepted.
    std::vector<std::string> achievementIds;
  };

  using ScoreRecord = LeaderboardScore;

  explicit LocalGameServices(IFileSystem& files);
  LocalGameServices(IFileSystem& files, Options options);

  void Update() { calls_.Run(); }

  void Initialise() override;
  bool IsInitialised() const override { return state_ == State::SignedIn; }
  void SignOut() override;
  void ReportScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool success)> callback) override;
  void ReportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool success)> callback) override;
  void LoadScore(const std::string& leaderboardId,
                 std::function<void(std::optional<int64_t> score)> callback) override;
  void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> callback) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  // What the game's leaderboard and achievement popups show.
  std::string PlayerName() const override;
  std::optional<LeaderboardScore> ScoreOnRecord(const std::string& leaderboardId) const override {
    return Score(leaderboardId);
  }
  std::vector<AchievementProgress> AchievementsOnRecord() const override { return Achievements(); }
  std::optional<ScoreRecord> Score(const std::string& leaderboardId) const;
  const std::map<std::string, ScoreRecord>& Scores() const { return scores_; }
  // The defined achievements in their order, then any others on record.
  std::vector<AchievementProgress> Achievements() const;

  void SetSignInSucceeds(bool succeeds) { options_.signInSucceeds = succeeds; }
  size_t PendingAnswers() const { return calls_.Pending(); }

 private:
  enum class State { SignedOut, SigningIn, SignedIn };
  void Load();
  bool Store();
  template <typename Fn>
  void Answer(Fn fn) {
    calls_.Post(std::move(fn));
  }

  IFileSystem& files_;
  std::string path_;
  Options options_;
  State state_ = State::SignedOut;
  std::map<std::string, ScoreRecord> scores_;
  std::map<std::string, AchievementProgress> achievements_;
  DeferredCalls calls_;
};
