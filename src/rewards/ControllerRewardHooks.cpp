/*
 * Fills a RewardHooks with small forwarding functions, so reward code can pay coins, pick
 * characters and record progress without knowing the controller.
 */
#include "rewards/ControllerRewardHooks.h"

#include "core/WordSearchController.h"

RewardHooks ControllerRewardHooks(WordSearchController& c) {
  RewardHooks hooks;
  // Capturing c by reference binds to the controller object itself, not to this function's
  // parameter, so the hooks remain usable after the return.
  hooks.addCoins = [&c](int32_t amount) {
    c.AddCoins(amount);
  };
  hooks.getCoins = [&c]() -> int32_t {
    return c.GetCoins();
  };
  hooks.getRandomLockChar = [&c]() -> const catalog::CharInfo* {
    return c.GetRandomLockChar();
  };
  hooks.getRandomLockDailyChar = [&c]() -> const catalog::CharInfo* {
    return c.GetRandomLockDailyChar();
  };
  hooks.setPlayCount = [&c](catalog::PlayCountType type, const std::string& key, int count) {
    c.SetPlayCount(type, key, count);
  };
  hooks.checkAchievement = [&c](catalog::AchievementInfo::AchievementType type) {
    c.CheckAchievement(type);
  };
  hooks.scheduleNotification = [&c](double secondsDelay) {
    c.scheduleNotification(secondsDelay);
  };
  hooks.randomRange = [&c](int low, int high) {
    return c.RandomRange(low, high);
  };
  return hooks;
}
