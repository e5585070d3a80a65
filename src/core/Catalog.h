#pragma once
// Everything authored in content/catalog.json, as loaded and validated by CatalogLoader.
#include <string>
#include <vector>

#include "core/CatalogTypes.h"

namespace catalog {

// One reward of the daily strip or of the timed gift.
struct RewardEntry {
  std::string unit;  // "Coins", "Char" or "DailyChar"
  int32_t amount = 0;
  std::string picture;  // picture handle, empty for none
  bool operator==(const RewardEntry&) const = default;
};

struct DailyRewardSettings {
  std::vector<RewardEntry> rewards;  // day d is rewards[d - 1]
};

struct TimedRewardSettings {
  float maxTime = 3600.0f;  // seconds between two gifts
  bool isRewardRandom = false;
  std::vector<RewardEntry> rewards;
};

// One language the shipped word lists are written in. Its categories are the catalog's
// (the same names, so progress is kept across languages); only their words, the filter
// words and the fill letters differ.
struct LanguageInfo {
  std::string code;             // "en", "es", "fr", "de", "pt_BR", "it"
  std::string wordsFolder;      // its word files, named as the categories' own
  std::string filterWordsFile;  // its filter words
  std::string randomCharacters; // its fill letters, each as often as the language uses it
  bool operator==(const LanguageInfo&) const = default;
};

struct Catalog {
  std::vector<ModeInfo> modeInfos;
  std::vector<DifficultyInfo> difficultyInfos;
  std::vector<CategoryInfo> categoryInfos;
  std::vector<CharInfo> charInfos;
  std::vector<CharInfo> dailyCharInfos;
  std::vector<FontInfo> fontInfos;
  std::vector<BgInfo> bgInfos;
  std::vector<AchievementInfo> achievementInfos;
  std::vector<AdvertisementInfo> advertisementInfos;

  std::vector<std::string> filterWords;  // UTF-8; converted to UTF-16 by the controller
  std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
  int32_t numLevelStartBeforeAdShown = 3;
  float powerSavingTime = 300.0f;

  std::vector<std::string> unlockChar;
  std::vector<std::string> unlockCategory;
  std::vector<std::string> badgeChar;
  std::vector<std::string> badgeCategory;

  bool featured = false;
  bool saveGamePlay = true;
  int32_t watchMovieFreeCoin = 20;
  float AdHeight = 100.0f;
  int32_t initialCoins = 500;
  int32_t initialHints = 1;
  // Key of the protected preference store's obfuscation (18 characters).
  std::string prefsKey = "WSgame#Prefs2026!x";

  // Every language of the word lists, English (the top-level settings) first, and the
  // one the categories' words, the filter words and the fill letters were loaded in.
  std::vector<LanguageInfo> languages;
  std::string language = "en";

  DailyRewardSettings dailyRewards;
  TimedRewardSettings timedRewards;

  // Absolute folder the catalog was read from; word files are relative to it.
  std::string contentDir;
};

// The ids of the achievements, in catalog order (what game services keep a record of).
inline std::vector<std::string> AchievementIds(const Catalog& c) {
  std::vector<std::string> ids;
  for (const auto& a : c.achievementInfos) ids.push_back(a.achievementID);
  return ids;
}

}  // namespace catalog
