#pragma once
// Game services: sign-in, leaderboard scores and achievement progress. Every answer
// (sign-in events, callbacks, UI requests) arrives on the main thread on a later frame,
// never inside the call that asked for it. Operations that need a signed-in player
// answer with failure when there is none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/KitEvent.h"

struct AchievementProgress {
  std::string id;
  bool completed = false;
  double percentCompleted = 0;  // 0..100
};

struct LeaderboardScore {
  int64_t best = 0;
  int64_t last = 0;
};

class IGameServices {
 public:
  virtual ~IGameServices() = default;

  // Starts the sign-in; its result raises OnSignInSucceeded or OnSignInFailed.
  virtual void Initialise() = 0;
  // True while a player is signed in.
  virtual bool IsInitialised() const = 0;
  virtual void SignOut() = 0;

  virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool success)> callback) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent,
                              std::function<void(bool success)> callback) = 0;
  // The signed-in player's best score; nullopt when there is none (or no player).
  virtual void LoadScore(const std::string& leaderboardId,
                         std::function<void(std::optional<int64_t> score)> callback) = 0;
  virtual void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> callback) = 0;

  // Where the platform has no screens of its own, these raise the UI events below and
  // the game shows its own popup.
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  // What the game's own leaderboard and achievement popups show, answered at once from
  // what the platform keeps on record; empty where it keeps none.
  virtual std::string PlayerName() const = 0;
  virtual std::optional<LeaderboardScore> ScoreOnRecord(const std::string& leaderboardId) const = 0;
  virtual std::vector<AchievementProgress> AchievementsOnRecord() const = 0;

  KitEvent<> OnSignInSucceeded;
  KitEvent<const std::string& /*reason*/> OnSignInFailed;
  KitEvent<> OnLeaderboardUIRequested;
  KitEvent<> OnAchievementsUIRequested;
};
