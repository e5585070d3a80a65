#pragma once
// What the reward components call outside themselves: the controller's economy and
// counters, and the views' popups and coin animation. Unset hooks are skipped, so a
// test fills only what it checks; ControllerRewardHooks() wires the controller's part.
#include <cstdint>
#include <functional>
#include <string>

#include "core/CatalogTypes.h"

struct RewardHooks {
  // Controller
  std::function<void(int32_t amount)> addCoins;
  std::function<int32_t()> getCoins;
  std::function<const catalog::CharInfo*()> getRandomLockChar;
  std::function<const catalog::CharInfo*()> getRandomLockDailyChar;
  std::function<void(catalog::PlayCountType, const std::string& key, int count)> setPlayCount;
  std::function<void(catalog::AchievementInfo::AchievementType)> checkAchievement;
  std::function<void(double secondsDelay)> scheduleNotification;
  // Uniform in [low, high) from the platform generator.
  std::function<int(int low, int high)> randomRange;

  // Views
  std::function<void(const catalog::CharInfo&)> showNewAvatarPopup;
  std::function<void()> showNoticePopup;  // no avatar left to give
  // Counter one from from1 to to1, counter two from from2 to to2.
  std::function<void(int from1, int to1, int from2, int to2)> coinTransfer;
  // The daily mode screen's own copy of readyToClaim.
  std::function<void(bool)> setScreenReadyToClaim;
};
