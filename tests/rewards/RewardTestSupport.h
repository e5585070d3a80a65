#pragma once
// Shared pieces of the reward tests: a recording set of hooks and stores that count
// their traffic or keep only what was flushed.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/CatalogTypes.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "rewards/RewardHooks.h"

struct HookRecord {
  std::vector<int32_t> addedCoins;
  std::vector<std::tuple<catalog::PlayCountType, std::string, int>> playCounts;
  std::vector<catalog::AchievementInfo::AchievementType> achievements;
  std::vector<double> notifications;
  std::vector<std::tuple<int, int, int, int>> transfers;
  std::vector<std::string> newAvatarPopups;
  int noticePopups = 0;
  std::vector<bool> screenReady;
  int32_t coins = 500;
  // What GetRandomLockChar / GetRandomLockDailyChar hand out; null once none is left.
  const catalog::CharInfo* lockChar = nullptr;
  const catalog::CharInfo* lockDailyChar = nullptr;
  int nextRandom = 0;

  RewardHooks Hooks() {
    RewardHooks h;
    h.addCoins = [this](int32_t amount) {
      addedCoins.push_back(amount);
      coins += amount;
    };
    h.getCoins = [this] { return coins; };
    h.getRandomLockChar = [this] { return lockChar; };
    h.getRandomLockDailyChar = [this] { return lockDailyChar; };
    h.setPlayCount = [this](catalog::PlayCountType t, const std::string& key, int count) {
      playCounts.emplace_back(t, key, count);
    };
    h.checkAchievement = [this](catalog::AchievementInfo::AchievementType t) { achievements.push_back(t); };
    h.scheduleNotification = [this](double seconds) { notifications.push_back(seconds); };
    h.randomRange = [this](int, int) { return nextRandom; };
    h.showNewAvatarPopup = [this](const catalog::CharInfo& c) { newAvatarPopups.push_back(c.charName); };
    h.showNoticePopup = [this] { ++noticePopups; };
    h.coinTransfer = [this](int a, int b, int c, int d) { transfers.emplace_back(a, b, c, d); };
    h.setScreenReadyToClaim = [this](bool ready) { screenReady.push_back(ready); };
    return h;
  }
};

// Counts every read and write, to check what a frame touches.
class CountingPreferenceStore : public MemoryPreferenceStore {
 public:
  mutable int reads = 0;
  int writes = 0;
  int32_t GetInt(const std::string& k, int32_t d = 0) const override {
    ++reads;
    return MemoryPreferenceStore::GetInt(k, d);
  }
  std::string GetString(const std::string& k, const std::string& d = "") const override {
    ++reads;
    return MemoryPreferenceStore::GetString(k, d);
  }
  void SetInt(const std::string& k, int32_t v) override {
    ++writes;
    MemoryPreferenceStore::SetInt(k, v);
  }
  void SetString(const std::string& k, const std::string& v) override {
    ++writes;
    MemoryPreferenceStore::SetString(k, v);
  }
};

// Keeps what reached the device apart from what is pending, so a test can drop the
// pending changes as a killed app would.
class FlushTrackingStore : public MemoryPreferenceStore {
 public:
  std::map<std::string, Value> flushed;
  bool Flush() override {
    flushed = values;
    return MemoryPreferenceStore::Flush();
  }
  void LosePending() { values = flushed; }
};
