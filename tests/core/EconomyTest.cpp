// Coins, hints, unlocks, badges and the random gifts.
#include <gtest/gtest.h>

#include "ControllerFixture.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using PCT = WordSearchController::PlayCountType;

namespace {

// Drives a controller built on the standard catalog and default services, and checks that coins,
// hints, purchases and badges stay in step with the play counters. A counter is found by a type
// and a name. Some add up amounts, such as "Add" and "Spend", while others are set to a current
// total, such as "Coins". Tests on the fixture each get a fresh controller, which starts with 500
// coins and 1 hint. The Counters tests build their own controller and call the counting methods
// directly.
class Economy : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("economy");
    c = std::make_unique<WordSearchController>(StandardCatalog(dir), Services{});
  }
  std::filesystem::path dir;
  std::unique_ptr<WordSearchController> c;
};

TEST_F(Economy, SpendChecksTheBalance) {
  c->SetCoins(120);
  // 150 is more than the 120 held, so the spend is refused whole: neither the balance nor the
  // "Spend" counter moves.
  EXPECT_FALSE(c->SpendCoins(150));
  EXPECT_EQ(c->GetCoins(), 120);
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingCoin, "Spend"), 0);
  EXPECT_TRUE(c->SpendCoins(120));
  EXPECT_EQ(c->GetCoins(), 0);
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingCoin, "Spend"), 120);
  // SetCoins and SpendCoins leave the "Coins" counter alone. AddCoins does write it, as the next
  // test shows.
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingCoin, "Coins"), 0);
}

TEST_F(Economy, AddingCountsAndSetsTheBalanceCounter) {
  EXPECT_EQ(c->GetCoins(), 500);
  c->AddCoins(50);
  EXPECT_EQ(c->GetCoins(), 550);
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingCoin, "Add"), 50);
  // "Add" holds the 50 just added, while "Coins" holds the whole new balance, 500 + 50 = 550.
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingCoin, "Coins"), 550);
  EXPECT_EQ(c->GetHints(), 1);
  c->AddHints(3);
  EXPECT_EQ(c->GetHints(), 4);
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingHint, "Add"), 3);
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingHint, "Hints"), 4);
  EXPECT_FALSE(c->SpendHints(5));
  EXPECT_TRUE(c->SpendHints(4));
  EXPECT_EQ(c->GetPlayCount(PCT::ReachingHint, "Spend"), 4);
}

TEST_F(Economy, UnlockAddsBadgeOnceAndCountsOnlyWithSave) {
  EXPECT_FALSE(c->IsCharUnlocked("bear"));
  c->AddBuyChar("bear", false);
  EXPECT_TRUE(c->IsCharUnlocked("bear"));
  EXPECT_TRUE(c->GetBadgeChar("bear"));
  EXPECT_EQ(c->GetPlayCount(PCT::UnlockingChar, "UnlockingChar"), 0);
  c->AddBuyChar("bear", true);  // already bought: nothing happens
  EXPECT_EQ(c->GetPlayCount(PCT::UnlockingChar, "UnlockingChar"), 0);
  c->AddBuyChar("owl", true);
  // The counter is set to the number of avatars bought, not raised by one. Bear was bought without
  // the save flag and left it at 0, yet owl brings it straight to 2.
  EXPECT_EQ(c->GetPlayCount(PCT::UnlockingChar, "UnlockingChar"), 2);
  EXPECT_EQ(c->BuyChars(), (std::vector<std::string>{"bear", "owl"}));
  // Selecting an avatar clears its "new" badge and adds one to its own Char counter.
  c->SetSelectedChar("bear", 0);
  EXPECT_FALSE(c->GetBadgeChar("bear"));
  EXPECT_EQ(c->SelectedChar()->charName, "bear");
  EXPECT_EQ(c->GetPlayCount(PCT::Char, "bear"), 1);
}

TEST_F(Economy, AuthoredUnlockedCategoryCanStillBeBought) {
  EXPECT_TRUE(c->GetUnLockCategory("animals"));
  // An unlocked category is not yet a bought one, so the purchase goes through, sets the badge and
  // counts 1.
  c->AddBuyCategory("animals", true);
  EXPECT_TRUE(c->GetBadgeCategory("animals"));
  EXPECT_EQ(c->GetPlayCount(PCT::UnlockingCategory, "UnlockingCategory"), 1);
}

TEST_F(Economy, RandomGiftNeverSpecialNorUnlocked) {
  // Normal avatars: fox (unlocked), bear, owl (special).
  const auto* gift = c->GetRandomLockChar();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->charName, "bear");
  // The gift is bought at once and brings its own hints: 1 + 2 = 3. That is why the next call
  // finds no avatar left to give.
  EXPECT_EQ(c->GetHints(), 1 + gift->charHints);
  EXPECT_EQ(c->GetRandomLockChar(), nullptr);  // only the special one is left
  EXPECT_EQ(c->GetHints(), 3);
  // Daily avatars: specials are not excluded; no hints are given.
  EXPECT_NE(c->GetRandomLockDailyChar(), nullptr);
  EXPECT_NE(c->GetRandomLockDailyChar(), nullptr);
  EXPECT_EQ(c->GetRandomLockDailyChar(), nullptr);
  EXPECT_EQ(c->GetHints(), 3);
  const auto* category = c->GetRandomLockCategory();
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->categoryName, "fruits");
  EXPECT_EQ(c->GetRandomLockCategory(), nullptr);
}

TEST_F(Economy, RewardCoinByDifficultyName) {
  EXPECT_EQ(c->GetRewardCoin(), 10);  // Normal / Easy
  c->SetSelectedDifficulty(1);
  EXPECT_EQ(c->GetRewardCoin(), 30);
  c->SetSelectedMode(1);  // Timed has the same list
  auto dir2 = MakeTempDir("economy2");
  auto cat = StandardCatalog(dir2);
  // The reward is looked up by the difficulty's name. With "Medium" as the only entry, the
  // starting difficulty finds no match and the reward is 0.
  cat.modeInfos[0].rewardCoins = {{"Medium", 99}};
  c.reset();
  WordSearchController c2(cat, Services{});
  EXPECT_EQ(c2.GetRewardCoin(), 0);
}

TEST(Counters, CountSetAndReadInInsertionOrder) {
  auto dir = MakeTempDir("counters");
  WordSearchController c(StandardCatalog(dir), Services{});
  for (int i = 0; i < 3; ++i) c.PlayCount(PCT::Mode, "m", 1, false);
  EXPECT_EQ(c.GetPlayCount(PCT::Mode, "m"), 3);
  c.PlayCount(PCT::ReachingCoin, "Coins", 40, false);
  // The last argument chooses between adding (false) and setting (true): 40 set over 40 stays 40,
  // where adding would give 80.
  c.PlayCount(PCT::ReachingCoin, "Coins", 40, true);
  EXPECT_EQ(c.GetPlayCount(PCT::ReachingCoin, "Coins"), 40);
  // Reading a missing counter gives 0 and must not create it: a "Result-Never" entry would shift
  // the positions checked below.
  EXPECT_EQ(c.GetPlayCount(PCT::Result, "Never"), 0);
  c.SetPlayCount(PCT::Result, "Fresh", 9);
  ASSERT_GE(c.PlayCounters().size(), 3u);
  const auto& counters = c.PlayCounters();
  // Positions are taken from the end, so counters made earlier do not matter.
  EXPECT_EQ(counters[counters.size() - 3].first, "Mode-m");
  EXPECT_EQ(counters[counters.size() - 2].first, "ReachingCoin-Coins");
  EXPECT_EQ(counters.back(), (std::pair<std::string, int>{"Result-Fresh", 9}));
}

TEST(Counters, ClearAllModesCountsModesNotBoards) {
  auto dir = MakeTempDir("counters");
  auto cat = StandardCatalog(dir);
  cat.achievementInfos = {{"all2", "Two modes", 5, catalog::AchievementInfo::AchievementType::ClearAllModes, 2}};
  WordSearchController c(cat, Services{});
  // Five clears of one mode are still one mode, short of the two the achievement asks for. The
  // first clear of Timed makes it two.
  for (int i = 0; i < 5; ++i) c.PlayCount(PCT::ModeClear, "Normal", 1, false);
  Log::Capture cap;
  c.CheckAchievement(catalog::AchievementInfo::AchievementType::ClearAllModes);
  EXPECT_FALSE(cap.ContainsPrefix("completeAchievement all2"));
  c.PlayCount(PCT::ModeClear, "Timed", 1, false);
  c.CheckAchievement(catalog::AchievementInfo::AchievementType::ClearAllModes);
  EXPECT_TRUE(cap.Contains("completeAchievement all2 ClearAllModes 2"));
}

}  // namespace
