// The catalog and word lists that ship in content/: they load without a single fault and
// hold what the game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "catalog/CatalogTestUtil.h"
#include "core/CatalogLoader.h"

namespace {

using catalog::AchievementInfo;
using catalog::AdvertisementInfo;

// The source folder is a compile-time macro, so the tests read the content in the source tree
// whatever the working directory is.
const std::string kContent = std::string(WORDSEARCH_SOURCE_DIR) + "/content";

using catalogtest::Describe;

// The tests share one load result, made before the first of them and read through C(). They must
// treat it as read-only, since a change would show up in whichever test runs next.
class ShippedCatalog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { result_ = new CatalogLoadResult(LoadCatalog(kContent)); }
  static void TearDownTestSuite() {
    delete result_;
    // Clearing the pointer lets the suite be set up again, as gtest may do when tests are
    // repeated, without a stale address left in between.
    result_ = nullptr;
  }
  static const catalog::Catalog& C() { return result_->catalog; }

  // Reads the word file directly instead of asking the loader, so a stray carriage return, blank
  // line or trailing space stays in the word and fails the shape check. A newline at the end of
  // the file adds no empty word. A file that cannot be opened gives an empty list, which fails the
  // minimum count.
  static std::vector<std::string> Words(const catalog::CategoryInfo& info) {
    std::ifstream in(kContent + "/" + info.wordsFile, std::ios::binary);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) words.push_back(line);
    return words;
  }

  static CatalogLoadResult* result_;
};
CatalogLoadResult* ShippedCatalog::result_ = nullptr;

TEST_F(ShippedCatalog, LoadsAndValidatesWithoutFaults) {
  EXPECT_TRUE(result_->ok()) << Describe(result_->faults);
}

TEST_F(ShippedCatalog, ModesAndDifficulties) {
  // ASSERT stops the test here on a wrong count, because the lines below index the list directly.
  // The checks also pin the order of the modes, not just their presence.
  ASSERT_EQ(C().modeInfos.size(), 4u);
  const auto& m = C().modeInfos;
  EXPECT_EQ(m[0].modeName, "Normal");
  EXPECT_EQ(m[0].sortType, catalog::ModeInfo::SortType::Random);
  EXPECT_EQ(m[1].modeName, "Timed");
  EXPECT_TRUE(m[1].isTimed);
  EXPECT_EQ(m[2].modeName, "Sequential");
  EXPECT_TRUE(m[2].isSequential);
  EXPECT_EQ(m[3].modeName, "Daily");
  EXPECT_TRUE(m[3].isDaily);

  // One expected difficulty: size is both rows and columns, words is the maximum on a board, and
  // lo and hi bound the word length.
  struct Want {
    const char* name;
    int size, words, lo, hi;
    AdvertisementInfo::AdvertisementID next;
  };
  // Rows follow the catalog's own order. The first reads as Easy, a 10 by 10 board with at most 8
  // words of 3 to 6 letters.
  const Want want[] = {{"Easy", 10, 8, 3, 6, AdvertisementInfo::AdvertisementID::UIScreenGame_Next_Easy},
                       {"Normal", 12, 12, 4, 8, AdvertisementInfo::AdvertisementID::UIScreenGame_Next_Normal},
                       {"Hard", 15, 16, 5, 10, AdvertisementInfo::AdvertisementID::UIScreenGame_Next_Hard}};
  ASSERT_EQ(C().difficultyInfos.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& d = C().difficultyInfos[i];
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(d.difficultyName, want[i].name);
    EXPECT_EQ(d.boardRowSize, want[i].size);
    EXPECT_EQ(d.boardColumnSize, want[i].size);
    EXPECT_EQ(d.maxWords, want[i].words);
    EXPECT_EQ(d.minWordLength, want[i].lo);
    EXPECT_EQ(d.maxWordLength, want[i].hi);
    EXPECT_EQ(d.advertisementID, want[i].next);
    EXPECT_GT(d.timedModeStartTime, 0);
    EXPECT_GT(d.timedModeFoundBouns, 0);
    EXPECT_GT(d.timedModeAdViewTime, 0);
    EXPECT_GT(d.score, 0);
    for (const auto& mode : C().modeInfos) {
      // A mode pays for a difficulty through the reward whose rewardCoinName equals the
      // difficulty's name, so renaming a difficulty means renaming its reward in each mode too.
      const bool paid = std::any_of(mode.rewardCoins.begin(), mode.rewardCoins.end(), [&](const auto& r) {
        return r.rewardCoinName == d.difficultyName && r.rewardCoin > 0;
      });
      EXPECT_TRUE(paid) << mode.modeName;
    }
  }
}

TEST_F(ShippedCatalog, CategoriesHoldEnoughCleanWordsForEveryDifficulty) {
  ASSERT_GE(C().categoryInfos.size(), 12u);
  // regex_match must cover the whole word, so one capital, space or accent fails it. The range 3
  // to 10 runs from Easy's shortest word to Hard's longest.
  const std::regex shape("[a-z]{3,10}");
  size_t locked = 0;
  for (const auto& cat : C().categoryInfos) {
    SCOPED_TRACE(cat.categoryName);
    const auto words = Words(cat);
    EXPECT_GE(words.size(), 80u);
    std::set<std::string> unique;
    for (const auto& w : words) {
      EXPECT_TRUE(std::regex_match(w, shape)) << '"' << w << '"';
      // insert reports false in second when the word is already in the set, which is how a repeat
      // within one category is caught. The same word in two categories is accepted.
      EXPECT_TRUE(unique.insert(w).second) << "repeated: " << w;
      for (const auto& f : C().filterWords) {
        // Filter words are looked for anywhere inside the word and in both reading directions.
        // With "sun" on the list, "sunny" fails the first check and "nus" fails the second.
        const std::string backwards(w.rbegin(), w.rend());
        EXPECT_EQ(w.find(f), std::string::npos) << w << " holds " << f;
        EXPECT_EQ(backwards.find(f), std::string::npos) << w << " read backwards holds " << f;
      }
    }
    // Several boards' worth of words at every difficulty, so recent words can be avoided.
    for (const auto& d : C().difficultyInfos) {
      // The sizes are cast to int because the limits are ints, which avoids comparing signed with
      // unsigned. The bar is three full boards: Hard, with 16 words of 5 to 10 letters, needs at
      // least 48 fitting words in each category.
      const auto fit = std::count_if(words.begin(), words.end(), [&](const std::string& w) {
        return static_cast<int>(w.size()) >= d.minWordLength && static_cast<int>(w.size()) <= d.maxWordLength;
      });
      EXPECT_GE(fit, 3 * d.maxWords) << d.difficultyName;
    }
    // Price and unlock list must agree: a category listed in unlockCategory costs 0, and one that
    // is not listed costs more than 0. Adding a category to only one of the two places fails here.
    const bool unlocked = std::count(C().unlockCategory.begin(), C().unlockCategory.end(), cat.categoryName) > 0;
    if (unlocked) {
      EXPECT_EQ(cat.categoryIUnLockCoin, 0);
    } else {
      EXPECT_GT(cat.categoryIUnLockCoin, 0);
      ++locked;
    }
  }
  EXPECT_GE(C().unlockCategory.size(), 1u);
  // At least one category must remain to be bought, so putting the whole set in unlockCategory
  // fails even with matching prices.
  EXPECT_GE(locked, 1u);
}

TEST_F(ShippedCatalog, FilterWordsAreShortAndLowerCase) {
  EXPECT_GE(C().filterWords.size(), 100u);
  const std::regex shape("[a-z]{3,7}");
  for (const auto& f : C().filterWords) EXPECT_TRUE(std::regex_match(f, shape)) << f;
}

TEST_F(ShippedCatalog, Avatars) {
  ASSERT_GE(C().charInfos.size(), 10u);
  ASSERT_EQ(C().dailyCharInfos.size(), 4u);
  EXPECT_EQ(std::count_if(C().charInfos.begin(), C().charInfos.end(), [](const auto& c) { return c.charSpecial; }), 1);
  // Daily avatars are appended to a copy of the regular ones, so both kinds meet the same rules
  // and the shared catalog stays unchanged.
  std::vector<catalog::CharInfo> all = C().charInfos;
  all.insert(all.end(), C().dailyCharInfos.begin(), C().dailyCharInfos.end());
  for (const auto& ch : all) {
    SCOPED_TRACE(ch.charName);
    std::string handle = ch.charName;
    // tolower is undefined for negative values other than EOF, so each character is taken as
    // unsigned char first. "Mia" becomes "mia", and the asset prefix below becomes "char/mia/".
    std::transform(handle.begin(), handle.end(), handle.begin(), [](unsigned char c) { return std::tolower(c); });
    handle = "char/" + handle + "/";
    EXPECT_EQ(ch.charIcon, handle + "icon");
    // The loop below reads indexes 0 to 7, so a shorter list has to stop the test first.
    ASSERT_EQ(ch.charEmoticons.size(), 8u);
    // The position in the list carries the meaning: entry i must be the asset named after
    // IndexType value i. Reordering either the enum or a catalog list breaks the match.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(ch.charEmoticons[i], handle + catalog::Name(static_cast<catalog::EmoticonInfo::IndexType>(i)));
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the name free.
    EXPECT_EQ(ch.runtimeAnimatorController.rfind(handle, 0), 0u);
    EXPECT_FALSE(ch.charBackground.empty());
    EXPECT_FALSE(ch.voicePitch.empty());
    // Each avatar and category names its own look; none falls back to a derived one.
    EXPECT_FALSE(ch.charEmoji.empty());
    EXPECT_TRUE(ch.charColor.has_value());
    EXPECT_GE(ch.charHints, 1);
    size_t breaks = 0;
    // Each search resumes 4 characters on, the length of "<br>", so a tag is counted once.
    // "Hi!<br>Go." gives 1, the only accepted count.
    for (size_t at = ch.charTalk.find("<br>"); at != std::string::npos; at = ch.charTalk.find("<br>", at + 4)) ++breaks;
    EXPECT_EQ(breaks, 1u) << ch.charTalk;
  }
  for (const auto& cat : C().categoryInfos) {
    EXPECT_FALSE(cat.categoryEmoji.empty()) << cat.categoryName;
    EXPECT_TRUE(cat.categoryColor.has_value()) << cat.categoryName;
  }
  EXPECT_FALSE(C().unlockChar.empty());
}

TEST_F(ShippedCatalog, FontsBackgroundsAchievementsPlacementsRewards) {
  EXPECT_GE(C().fontInfos.size(), 2u);
  ASSERT_GE(C().bgInfos.size(), 5u);
  EXPECT_EQ(C().bgInfos[0].bgName, "Menu");

  std::set<int> types;
  // Types are gathered as ints so the loop below can walk from 0 up to the Count sentinel. A new
  // achievement type fails here until the catalog has an achievement for it.
  for (const auto& a : C().achievementInfos) types.insert(static_cast<int>(a.achievementType));
  for (int t = 0; t < static_cast<int>(AchievementInfo::AchievementType::Count); ++t)
    EXPECT_TRUE(types.count(t)) << catalog::Name(static_cast<AchievementInfo::AchievementType>(t));

  std::map<int, int> placed;
  for (const auto& a : C().advertisementInfos) {
    ++placed[static_cast<int>(a.advertisementID)];
    EXPECT_FALSE(a.listAdvertisementType.empty()) << a.advertisementName;
  }
  // Starts at 1, so id 0 needs no entry. Indexing the map creates a 0 for an absent id, so a
  // missing placement reports 0 and a doubled one reports 2.
  for (int id = 1; id < static_cast<int>(AdvertisementInfo::AdvertisementID::Count); ++id)
    EXPECT_EQ(placed[id], 1) << catalog::Name(static_cast<AdvertisementInfo::AdvertisementID>(id));

  EXPECT_GE(C().dailyRewards.rewards.size(), 7u);
  EXPECT_FALSE(C().timedRewards.rewards.empty());
  EXPECT_FALSE(C().featured);
  EXPECT_TRUE(C().saveGamePlay);
  EXPECT_EQ(C().watchMovieFreeCoin, 20);
  EXPECT_EQ(C().initialCoins, 500);
  EXPECT_EQ(C().initialHints, 1);
  EXPECT_EQ(C().randomCharacters, "abcdefghijklmnopqrstuvwxyz");
}

// The featured layout is the same catalog with "featured": true.
TEST(ShippedCatalogVariant, FeaturedLoadsToo) {
  catalogtest::TempFolder dir;
  // The changed catalog needs the word files and the filter list beside it, because the loader is
  // pointed at this folder and not at content/.
  std::filesystem::copy(kContent + "/words", dir.Path() + "/words", std::filesystem::copy_options::recursive);
  std::filesystem::copy(kContent + "/filter_words.txt", dir.Path() + "/filter_words.txt");
  std::ifstream in(kContent + "/catalog.json");
  std::stringstream text;
  text << in.rdbuf();
  // Parsing and writing back changes just the one field, so the variant follows the shipped
  // catalog without a second copy to maintain. Malformed JSON throws here, which gtest reports as
  // a failure.
  auto json = nlohmann::json::parse(text.str());
  json["featured"] = true;
  catalogtest::WriteFile(dir.Path() + "/catalog.json", json.dump(2));

  const auto result = LoadCatalog(dir.Path());
  EXPECT_TRUE(result.ok()) << Describe(result.faults);
  EXPECT_TRUE(result.catalog.featured);
}

}  // namespace

// Power saving offers a placement only when the offer-wall kit has its content ready,
// so both of its placements must be served by that kit.
TEST_F(ShippedCatalog, PowerSavingPlacementsUseTheOfferWallKit) {
  using ID = catalog::AdvertisementInfo::AdvertisementID;
  using Type = catalog::AdvertisementInfo::AdvertisementType;
  for (ID id : {ID::PowerSaving, ID::SpecialOffer}) {
    // Without this flag, a placement missing from the catalog would pass, since the loop would
    // find nothing to check.
    bool found = false;
    for (const auto& a : C().advertisementInfos) {
      if (a.advertisementID != id) continue;
      found = true;
      // The kit may stand anywhere in the placement's list, alone or among others; its rank is not
      // tested.
      EXPECT_NE(std::find(a.listAdvertisementType.begin(), a.listAdvertisementType.end(), Type::Tapjoy),
                a.listAdvertisementType.end())
          << catalog::Name(id);
    }
    EXPECT_TRUE(found) << catalog::Name(id);
  }
}
