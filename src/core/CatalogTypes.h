#pragma once
// The authored catalog's records and enumerations. WordSearchController nests them
// under the same names (WordSearchController::ModeInfo, ...).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdvertisementInfo.h"

namespace catalog {

struct RewardCoinInfo {
  std::string rewardCoinName;  // a difficultyName
  int32_t rewardCoin = 0;
};

struct ModeInfo {
  enum class SortType : int32_t { Random = 0, Alphabetical = 1, Length = 2 };
  std::string modeName;
  SortType sortType = SortType::Random;
  bool isTimed = false;
  bool isSequential = false;
  bool isDaily = false;
  std::vector<RewardCoinInfo> rewardCoins;
  std::string modeIcon;         // picture handle
  std::string modeDescription;  // shown on the mode list
};

struct DifficultyInfo {
  std::string difficultyName;
  int32_t boardRowSize = 0;
  int32_t boardColumnSize = 0;
  int32_t maxWords = 0;
  int32_t minWordLength = 0;
  int32_t maxWordLength = 0;
  float timedModeStartTime = 0;
  float timedModeFoundBouns = 0;
  float timedModeAdViewTime = 0;
  int32_t score = 0;
  AdvertisementInfo::AdvertisementID advertisementID = AdvertisementInfo::AdvertisementID::None;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct CategoryInfo {
  std::string categoryName;
  int32_t orderNo = 0;
  std::string categoryIcon;  // picture handle
  std::string wordsFile;     // path relative to the content folder
  int32_t categoryIUnLockCoin = 0;
  // The look of the category's tile: its emoji and pastel colour (either left out: one
  // derived from the name).
  std::string categoryEmoji;
  std::optional<Color> categoryColor;
};

struct EmoticonInfo {
  enum class IndexType : int32_t {
    Enter = 0, Idle = 1, Mistake = 2, Found = 3, Delay = 4, Clear = 5, Fail = 6, Exit = 7,
  };
  static constexpr int kCount = 8;
};

struct CharInfo {
  enum class CharType : int32_t { Normal = 0, Daily = 1 };
  std::string charName;
  int32_t orderNo = 0;
  std::string charIcon;                    // picture handle
  std::string charBackground;              // a bgName, empty for none
  int32_t charUnLockCoin = 0;
  std::vector<std::string> charEmoticons;  // picture handles, indexed by EmoticonInfo::IndexType
  std::string runtimeAnimatorController;   // animation set handle
  int32_t charHints = 0;
  std::string charCategoryName;
  std::string charTalk;
  bool charSpecial = false;
  std::string voicePitch;  // presentation: voice of the avatar's clips
  // The look of the avatar's disc: its creature's emoji and pastel colour (either left
  // out: one derived from the name).
  std::string charEmoji;
  std::optional<Color> charColor;
};

struct FontInfo {
  std::string fontName;
  std::string CharacterGridLetterFont;
  std::string CharacterGridHighlightFont;
  std::string WordListItemFont;
  std::string WordListItemSequence;
};

struct BgInfo {
  std::string bgName;
  std::string bgGameObject;  // scenery handle; empty for none
  Color colorText;
};

struct AchievementInfo {
  enum class AchievementType : int32_t {
    AppRunCount = 0,
    FindingWord = 1,
    DailyCheck = 2,
    UnlockingChar = 3,
    UnlockingCategory = 4,
    ReachingCoin = 5,
    ReachingHint = 6,
    WatchingVideo = 7,
    ClearAllModes = 8,
    TutorialComplete = 9,
    Purchase = 10,
    X2Reward = 11,
    X3Reward = 12,
    NewcomerComplete = 13,
    Count = 14,
  };
  std::string achievementID;
  std::string achievementName;
  int32_t achievementReward = 0;
  AchievementType achievementType = AchievementType::AppRunCount;
  int32_t achievementCount = 0;
};

enum class BoardState : int32_t { None = 0, Generating = 1, BoardActive = 2, Completed = 3, TimesUp = 4 };

enum class PlayCountType : int32_t {
  Mode = 0, Char = 1, Font = 2, Bg = 3, Difficulty = 4, Category = 5, Result = 6, Word = 7,
  UnlockingChar = 8, UnlockingCategory = 9, ReachingCoin = 10, ReachingHint = 11,
  WatchingVideo = 12, DailyCheck = 13, ModeClear = 14,
};

// Enumeration names as they appear in counter keys, logs and the content files.
const char* Name(PlayCountType t);
const char* Name(AchievementInfo::AchievementType t);
const char* Name(ModeInfo::SortType t);
const char* Name(EmoticonInfo::IndexType t);

}  // namespace catalog
