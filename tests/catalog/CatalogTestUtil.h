/*
 * Builds a throwaway content folder on disk and fills it with a small catalog for loader tests. A
 * test can take MinimalCatalog, change the JSON value in memory to plant its case, then hand a
 * TempFolder's path and that value to WriteContent before calling LoadCatalog on the same path.
 * Faults that come back go through Describe into the failure message. The functions are inline, so
 * several test sources can include them without clashing definitions.
 */
#pragma once
// A scratch content folder and the smallest catalog that loads without a fault.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDir.h"
#include "core/CatalogLoader.h"

namespace catalogtest {

// Every fault on its own line, for a failed expectation's message.
inline std::string Describe(const std::vector<ContentFault>& faults) {
  std::string s;
  for (const auto& f : faults) s += "\n  " + ToString(f);
  return s;
}

class TempFolder : public TempDir {
 public:
  TempFolder() : TempDir("wordsearch-catalog") {}
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // ofstream does not create folders, so words/ has to exist before words/a.txt can be opened.
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps \n as one byte on any platform. The temporary stream closes at the end of
  // the statement, so the bytes are out before a loader reads them.
  std::ofstream(path, std::ios::binary) << bytes;
}

inline nlohmann::json Avatar(const std::string& name, const std::string& category) {
  nlohmann::json emoticons = nlohmann::json::array();
  // The name is used as given, so "Mia" yields char/Mia/Enter first and char/Mia/Exit last.
  for (const char* e : {"Enter", "Idle", "Mistake", "Found", "Delay", "Clear", "Fail", "Exit"})
    emoticons.push_back("char/" + name + "/" + e);
  return {{"charName", name},          {"orderNo", 1},
          {"charIcon", "char/x/icon"}, {"charBackground", "Menu"},
          {"charUnLockCoin", 100},     {"charEmoticons", emoticons},
          {"runtimeAnimatorController", "char/x/animator"},
          {"charHints", 1},            {"charCategoryName", category},
          {"charTalk", "Hi!<br>Go."},  {"charSpecial", false}};
}

// Two categories (words/a.txt, words/b.txt), one of everything else.
inline nlohmann::json MinimalCatalog() {
  using nlohmann::json;
  // Sections refer to each other by name: "Easy" ties the mode's reward to the difficulty, Alpha
  // and Beta tie the avatars to categories, and UIScreenGame_Next_Easy ties the difficulty to its
  // placement. Change both ends together. In these initializers a list of key and value pairs
  // becomes an object, and one more brace around it makes a list holding that object.
  return {
      {"filterWords", {"sun"}},
      {"unlockCategory", {"Alpha"}},
      {"modeInfos",
       {{{"modeName", "Normal"},
         {"sortType", "Random"},
         {"isTimed", false},
         {"isSequential", false},
         {"isDaily", false},
         {"rewardCoins", {{{"rewardCoinName", "Easy"}, {"rewardCoin", 10}}}}}}},
      {"difficultyInfos",
       {{{"difficultyName", "Easy"},
         {"boardRowSize", 10},
         {"boardColumnSize", 10},
         {"maxWords", 8},
         {"minWordLength", 3},
         {"maxWordLength", 6},
         {"timedModeStartTime", 120.0},
         {"timedModeFoundBouns", 10.0},
         {"timedModeAdViewTime", 30.0},
         {"score", 10},
         {"advertisementID", "UIScreenGame_Next_Easy"}}}},
      {"categoryInfos",
       {{{"categoryName", "Alpha"}, {"orderNo", 1}, {"categoryIcon", "category/a"}, {"wordsFile", "words/a.txt"},
         {"categoryIUnLockCoin", 0}},
        {{"categoryName", "Beta"}, {"orderNo", 2}, {"categoryIcon", "category/b"}, {"wordsFile", "words/b.txt"},
         {"categoryIUnLockCoin", 100}}}},
      {"charInfos", {Avatar("Mia", "Alpha")}},
      {"dailyCharInfos", {Avatar("Sunny", "Beta")}},
      {"fontInfos",
       {{{"fontName", "Classic"},
         {"CharacterGridLetterFont", "DejaVu Sans:Bold"},
         {"CharacterGridHighlightFont", "DejaVu Sans:Bold"},
         {"WordListItemFont", "DejaVu Sans:Book"},
         {"WordListItemSequence", "DejaVu Sans:Bold"}}}},
      {"bgInfos", {{{"bgName", "Menu"}, {"bgGameObject", "bg/menu"}, {"colorText", {0.1, 0.2, 0.3, 1.0}}}}},
      {"achievementInfos",
       {{{"achievementID", "ach_one"},
         {"achievementName", "One"},
         {"achievementReward", 10},
         {"achievementType", "FindingWord"},
         {"achievementCount", 10}}}},
      {"advertisementInfos",
       {{{"advertisementName", "Next"},
         {"advertisementID", "UIScreenGame_Next_Easy"},
         {"AdShown", 3},
         {"listAdvertisementType", {"UnityAdsInterstitial", "AdMobInterstitial"}},
         {"RemoveAdsApply", false}}}},
      {"dailyRewards", {{"rewards", {{{"unit", "Coins"}, {"amount", 25}}, {{"unit", "Char"}, {"amount", 1}}}}}},
      {"timedRewards",
       {{"maxTime", 3600.0}, {"isRewardRandom", false}, {"rewards", {{{"unit", "Coins"}, {"amount", 30}}}}}},
  };
}

// Writes catalog.json and two clean word files into dir.
inline void WriteContent(const std::string& dir, const nlohmann::json& catalog) {
  WriteFile(dir + "/catalog.json", catalog.dump(2));
  // Lengths run from 3 to 5 letters, inside Easy's 3 to 6, and no word holds the filter word "sun"
  // in either direction. The paths must stay equal to the wordsFile entries in MinimalCatalog.
  WriteFile(dir + "/words/a.txt", "cat\ndog\nhorse\n");
  WriteFile(dir + "/words/b.txt", "red\nblue\ngreen\n");
}

}  // namespace catalogtest
