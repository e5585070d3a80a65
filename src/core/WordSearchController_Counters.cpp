// Play counters, achievements and the leaderboard.
#include <algorithm>
#include <string>

#include "core/Balance.h"
#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "platform/IPushNotifications.h"
#include "platform/Log.h"

// Keeps the game's named counters and derives achievements and scores from them. CounterKey joins
// type and key into one name, under which PlayCount and SetPlayCount store a value.
// CheckAchievement compares the counter CounterFor picks with each threshold and reports those
// reached to the game service. Its answer fills completeAchievement, from which RewardAchievement
// sums the rewards for the score. Counters must therefore be updated before an achievement is
// checked.
std::string WordSearchController::CounterKey(PlayCountType type, const std::string& key) const {
  // The member buffer is reused to save allocations while the key is built; the caller gets its
  // own copy. Because the buffer is shared, even the const readers must not run on two threads at
  // once.
  counterKeyBuffer_.assign(catalog::Name(type));
  counterKeyBuffer_.push_back('-');
  counterKeyBuffer_.append(key);
  return counterKeyBuffer_;
}

// Adds count, or with setcount replaces the value: 5 stored and 3 given make 8 or 3. A key seen
// for the first time starts at count either way.
void WordSearchController::PlayCount(PlayCountType type, const std::string& key, int count, bool setcount) {
  const std::string counterKey = CounterKey(type, key);
  int value = count;
  auto it = playCountIndex_.find(counterKey);
  if (it != playCountIndex_.end()) {
    int& stored = playCounts_[it->second].second;
    // The addition stops at the limit instead of overflowing into a negative number.
    stored = setcount ? count : balance::SaturatingAdd(stored, count);
    value = stored;
  } else {
    // The size before the append is the position the new entry will get, so this line must stay
    // ahead of emplace_back. The index also relies on entries keeping their places.
    playCountIndex_.emplace(counterKey, playCounts_.size());
    playCounts_.emplace_back(counterKey, count);
  }
  // Sends the resulting total, not the amount added.
  if (services_.push && services_.push->IsInitialised()) services_.push->SendTag(counterKey, std::to_string(value));
}

// Stores the value without sending a push tag, unlike PlayCount.
void WordSearchController::SetPlayCount(PlayCountType type, const std::string& key, int count) {
  const std::string counterKey = CounterKey(type, key);
  auto it = playCountIndex_.find(counterKey);
  if (it != playCountIndex_.end()) {
    playCounts_[it->second].second = count;
  } else {
    playCountIndex_.emplace(counterKey, playCounts_.size());
    playCounts_.emplace_back(counterKey, count);
  }
}

// An unknown counter reads as 0 and is not created.
int WordSearchController::GetPlayCount(PlayCountType type, const std::string& key) const {
  auto it = playCountIndex_.find(CounterKey(type, key));
  return it == playCountIndex_.end() ? 0 : playCounts_[it->second].second;
}

// Names the counter behind each achievement type. The keys must match those passed to PlayCount
// letter for letter, or the achievement would read 0 for good.
int WordSearchController::CounterFor(AchievementType type) const {
  switch (type) {
    case AchievementType::AppRunCount: return GetPlayCount(PlayCountType::Result, "FirstStart");
    case AchievementType::FindingWord: return GetPlayCount(PlayCountType::Word, "FoundWords");
    case AchievementType::DailyCheck: return GetPlayCount(PlayCountType::DailyCheck, "MaxDaily");
    case AchievementType::UnlockingChar: return GetPlayCount(PlayCountType::UnlockingChar, "UnlockingChar");
    case AchievementType::UnlockingCategory:
      return GetPlayCount(PlayCountType::UnlockingCategory, "UnlockingCategory");
    case AchievementType::ReachingCoin: return GetPlayCount(PlayCountType::ReachingCoin, "Coins");
    case AchievementType::ReachingHint: return GetPlayCount(PlayCountType::ReachingHint, "Hints");
    case AchievementType::WatchingVideo: return GetPlayCount(PlayCountType::WatchingVideo, "Show");
    case AchievementType::ClearAllModes: {
      int cleared = 0;
      // Each mode adds 1 however often it was cleared: clears of 4, 0 and 1 give 2.
      for (const auto& m : modeInfos) cleared += GetPlayCount(PlayCountType::ModeClear, m.modeName) > 0;
      return cleared;
    }
    case AchievementType::TutorialComplete: return GetPlayCount(PlayCountType::Result, "TutorialComplete");
    // No purchases in this game: supporting it is rating it or sending feedback.
    case AchievementType::Purchase: return GetPlayCount(PlayCountType::Result, "Support");
    case AchievementType::X2Reward: return GetPlayCount(PlayCountType::Result, "X2Reward");
    case AchievementType::X3Reward: return GetPlayCount(PlayCountType::Result, "X3Reward");
    case AchievementType::NewcomerComplete: return GetPlayCount(PlayCountType::Result, "NewcomerComplete");
    default: return 0;
  }
}

void WordSearchController::CompleteTutorial() {
  tutorial = true;
  Save();
  PlayCount(PlayCountType::Result, "TutorialComplete", 1, false);
  CheckAchievement(AchievementType::TutorialComplete);
}

// Other answers are ignored. The counter goes up first because the check reads it back.
void WordSearchController::OnRatingAnswered(RatingAnswer answer) {
  if (answer != RatingAnswer::Rate && answer != RatingAnswer::Feedback) return;
  PlayCount(PlayCountType::Result, "Support", 1, false);
  CheckAchievement(AchievementType::Purchase);
}

void WordSearchController::CheckAchievement(AchievementType type) { CheckAchievement(type, CounterFor(type)); }

// Reports every achievement of the type whose threshold is reached: with thresholds 10, 50 and
// 100, a count of 60 reports the first two. An id counts as complete only after the service
// confirms it, so a failed report is tried again at the next check.
void WordSearchController::CheckAchievement(AchievementType type, int iCount) {
  for (const auto& a : achievementInfos) {
    if (a.achievementType != type || iCount < a.achievementCount) continue;
    if (std::find(completeAchievement.begin(), completeAchievement.end(), a.achievementID) != completeAchievement.end())
      continue;
    Log::Info("completeAchievement {} {} {}", a.achievementID, catalog::Name(type), a.achievementCount);
    if (services_.gameServices) {
      const std::string id = a.achievementID;
      // The answer may come later, so the callback holds its own copy of the id and looks the
      // controller up again instead of keeping a pointer.
      services_.gameServices->ReportProgress(id, 100.0, [id](bool success) {
        if (WordSearchController::Exists()) WordSearchController::Instance().OnReportAchievementCallBack(success, id);
      });
    }
  }
}

void WordSearchController::CheckAchievement() {
  for (int t = 0; t <= static_cast<int>(AchievementType::NewcomerComplete); ++t)
    CheckAchievement(static_cast<AchievementType>(t));
}

void WordSearchController::OnReportAchievementCallBack(bool success, const std::string& achievementId) {
  Log::Info("OnReportAchievementCallBack {} {}", achievementId, success ? "True" : "False");
  if (success) completeAchievement.push_back(achievementId);
}

// Sums over the catalogue, so a completed id that has no entry there adds nothing.
int WordSearchController::RewardAchievement() const {
  int sum = 0;
  for (const auto& a : achievementInfos)
    if (std::find(completeAchievement.begin(), completeAchievement.end(), a.achievementID) != completeAchievement.end())
      sum += a.achievementReward;
  return sum;
}

void WordSearchController::ReportScore(int score) {
  if (services_.gameServices) services_.gameServices->ReportScore(LeaderboardId, score, [](bool) {});
}

// Asks for the score, which is only logged, and for the achievements, which replace the local list
// in OnLoadAchievements.
void WordSearchController::OnUserLoginSucceeded() {
  if (!services_.gameServices) return;
  services_.gameServices->LoadScore(LeaderboardId, [](std::optional<int64_t> score) {
    if (WordSearchController::Exists()) WordSearchController::Instance().OnLocalUserScoreLoaded(LeaderboardId, score);
  });
  services_.gameServices->LoadAchievements([](const std::vector<AchievementProgress>& loaded) {
    if (!WordSearchController::Exists()) return;
    std::vector<LoadedAchievement> list;
    for (const auto& a : loaded) list.push_back({a.id, a.completed, a.percentCompleted});
    WordSearchController::Instance().OnLoadAchievements(list);
  });
}

void WordSearchController::OnUserLoginFailed() { Log::Info("User login failed."); }

void WordSearchController::OnLocalUserScoreLoaded(const std::string& leaderboardName, std::optional<int64_t> score) {
  if (!score) Log::Info("You don't have any score reported to leaderboard " + leaderboardName);
  else Log::Info("Your score is: {}", *score);
}

void WordSearchController::OnLoadAchievements(const std::vector<LoadedAchievement>& achievements) {
  Log::Info("OnLoadAchievements Count : {}", achievements.size());
  // The service's list replaces the local one, so ids from an earlier login do not stay.
  completeAchievement.clear();
  for (const auto& a : achievements) {
    if (a.completed && std::find(completeAchievement.begin(), completeAchievement.end(), a.id) == completeAchievement.end())
      completeAchievement.push_back(a.id);
    Log::Info("OnLoadAchievements {} {} {}", a.id, a.completed ? "True" : "False", a.percentCompleted);
  }
  // Checks everything again, so achievements reached in the counters but missing from the loaded
  // list are reported now.
  CheckAchievement();
}

// If the service is not initialised, the call only starts that; the leaderboard opens on a later
// request.
void WordSearchController::ShowLeaderboardUI() {
  if (!services_.gameServices) return;
  if (services_.gameServices->IsInitialised()) services_.gameServices->ShowLeaderboardUI();
  else services_.gameServices->Initialise();
}

void WordSearchController::ShowAchievementsUI() {
  if (!services_.gameServices) return;
  if (services_.gameServices->IsInitialised()) services_.gameServices->ShowAchievementsUI();
  else services_.gameServices->Initialise();
}

void WordSearchController::SignOut() {
  if (services_.gameServices) services_.gameServices->SignOut();
}
