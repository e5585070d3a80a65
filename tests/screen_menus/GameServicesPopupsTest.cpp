// The local game services' leaderboard and achievement screens, shown as popups when the
// services ask for them.
#include "MenuFixture.h"
#include "platform/local/LocalGameServices.h"
#include "popups/AchievementsPopup.h"
#include "popups/LeaderboardPopup.h"

using namespace menus_test;
using AType = catalog::AchievementInfo::AchievementType;

namespace {

class GameServicesPopups : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    cat.achievementInfos = {{"ach_words", "Word Finder", 50, AType::FindingWord, 10},
                            {"ach_first", "First Visit", 20, AType::AppRunCount, 1},
                            {"ach_modes", "All-Rounder", 100, AType::ClearAllModes, 3}};
  }
};

TEST_F(GameServicesPopups, SignedInButtonsOpenThePopups) {
  gameServices.SetSignedIn(true);
  Build();
  Tap(At(Screen("title"), "leaderboard"));
  EXPECT_FALSE(menus->Leaderboard().IsDisplayed());  // the services answer on a later frame
  gameServices.Update();
  EXPECT_TRUE(menus->Leaderboard().IsDisplayed());

  Tap(At(Screen("title"), "achievements"));
  gameServices.Update();
  EXPECT_TRUE(menus->Achievements().IsDisplayed());
}

TEST_F(GameServicesPopups, SignedOutButtonStartsTheSignInAndShowsNothing) {
  Build();
  Tap(At(Screen("title"), "leaderboard"));
  gameServices.Update();
  EXPECT_EQ(gameServices.initialiseCalls, 1);
  EXPECT_FALSE(menus->Leaderboard().IsDisplayed());
}

TEST_F(GameServicesPopups, AchievementsShowProgressAndCompletion) {
  gameServices.SetSignedIn(true);
  Build();  // the title's first showing completes "First Visit" once the report answers
  gameServices.Update();
  controller->PlayCount(WordSearchController::PlayCountType::Word, "FoundWords", 4, false);
  controller->PlayCount(WordSearchController::PlayCountType::ModeClear, "Normal", 5, false);

  AchievementsPopup& popup = menus->Achievements();
  popup.Show();
  ASSERT_EQ(popup.entries.size(), 3u);
  const auto& words = popup.entries[0];
  EXPECT_EQ(words.name, "Word Finder");
  EXPECT_EQ(words.count, 4);
  EXPECT_EQ(words.threshold, 10);
  EXPECT_FALSE(words.completed);
  EXPECT_TRUE(popup.entries[1].completed);
  EXPECT_EQ(popup.entries[2].count, 1);  // modes cleared, not boards
  EXPECT_EQ(TextOf(*popup.Node().FindDescendant("summary")), "1 of 3 complete, 20 points");
}

TEST_F(GameServicesPopups, LeaderboardShowsTheLocalBestAndLastScore) {
  LocalGameServices local(files);
  services.gameServices = &local;
  Build();
  local.Initialise();
  local.Update();
  local.ReportScore(WordSearchController::LeaderboardId, 230, nullptr);
  local.ReportScore(WordSearchController::LeaderboardId, 120, nullptr);
  local.Update();

  LeaderboardPopup& popup = menus->Leaderboard();
  local.ShowLeaderboardUI();
  local.Update();
  ASSERT_TRUE(popup.IsDisplayed());
  EXPECT_EQ(popup.playerName, "Local Player");
  EXPECT_EQ(popup.bestScore, 230);
  EXPECT_EQ(popup.lastScore, 120);
  // Everything subscribed to the local services lets go before they do.
  menus.reset();
  controller.reset();
}

}  // namespace
