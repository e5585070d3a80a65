/*
 * Builds the callbacks through which the rewards reach the game: coins, locked characters, play
 * counts, achievements, notifications and random numbers. Each one asks Exists() before it touches
 * Instance(), so the set can be built before there is a controller and kept after it is gone.
 * Without one, the actions do nothing and the queries return a neutral value.
 */
#include "rewards/ControllerRewardHooks.h"

#include "core/WordSearchController.h"

RewardHooks ControllerRewardHooks() {
  RewardHooks hooks;
  // Each call looks the controller up again: the rewards may outlive one game object.
  hooks.addCoins = [](int32_t amount) {
    if (WordSearchController::Exists()) WordSearchController::Instance().AddCoins(amount);
  };
  hooks.getCoins = []() -> int32_t {
    return WordSearchController::Exists() ? WordSearchController::Instance().GetCoins() : 0;
  };
  hooks.getRandomLockChar = []() -> const catalog::CharInfo* {
    // Null makes DailyRewardStrip::OnClaimPrize show the notice popup instead of a new avatar.
    return WordSearchController::Exists() ? WordSearchController::Instance().GetRandomLockChar() : nullptr;
  };
  hooks.getRandomLockDailyChar = []() -> const catalog::CharInfo* {
    return WordSearchController::Exists() ? WordSearchController::Instance().GetRandomLockDailyChar() : nullptr;
  };
  hooks.setPlayCount = [](catalog::PlayCountType type, const std::string& key, int count) {
    if (WordSearchController::Exists()) WordSearchController::Instance().SetPlayCount(type, key, count);
  };
  hooks.checkAchievement = [](catalog::AchievementInfo::AchievementType type) {
    if (WordSearchController::Exists()) WordSearchController::Instance().CheckAchievement(type);
  };
  hooks.scheduleNotification = [](double secondsDelay) {
    if (WordSearchController::Exists()) WordSearchController::Instance().scheduleNotification(secondsDelay);
  };
  hooks.randomRange = [](int low, int high) {
    // The fallback stays inside the range asked for: 5 and 10 give 5.
    return WordSearchController::Exists() ? WordSearchController::Instance().RandomRange(low, high) : low;
  };
  return hooks;
}
