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
    // Each award has an id, a name, its points, the type of progress it counts and the mark to
    // reach. The popup lists them in this order, and the tests index its entries accordingly.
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
  // The tap only files a request. The popup opens when Update delivers the answer, so the check
  // before this line must still find it closed.
  gameServices.Update();
  EXPECT_TRUE(menus->Leaderboard().IsDisplayed());

  Tap(At(Screen("title"), "achievements"));
  gameServices.Update();
  EXPECT_TRUE(menus->Achievements().IsDisplayed());
}

TEST_F(GameServicesPopups, SignedOutButtonStartsTheSignInAndShowsNothing) {
  Build();
  Tap(At(Screen("title"), "leaderboard"));
  // The update gives a late answer its chance to open the popup, so the check that it stays closed
  // means something.
  gameServices.Update();
  EXPECT_EQ(gameServices.initialiseCalls, 1);
  EXPECT_FALSE(menus->Leaderboard().IsDisplayed());
}

TEST_F(GameServicesPopups, AchievementsShowProgressAndCompletion) {
  gameServices.SetSignedIn(true);
  Build();  // the title's first showing completes "First Visit" once the report answers
  gameServices.Update();
  controller->PlayCount(WordSearchController::PlayCountType::Word, "FoundWords", 4, false);
  // Five clears of the same mode count as one towards an award for different modes, hence the
  // count of 1 below.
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
  // Each row says how it is earned, from the award's type and mark.
  EXPECT_EQ(words.howTo, "Find 10 words");
  EXPECT_EQ(popup.entries[1].howTo, "Open the game");
  EXPECT_EQ(popup.entries[2].howTo, "Finish a board in 3 modes");
  EXPECT_EQ(TextOf(*popup.Node().FindDescendant("row0")->Find("howTo")), "Find 10 words");
  // Only "First Visit" is complete, so the total is its 20 points; the 4 of 10 words found earn
  // nothing yet.
  EXPECT_EQ(TextOf(*popup.Node().FindDescendant("summary")), "1 of 3 complete, 20 points");
}

TEST_F(GameServicesPopups, LeaderboardShowsTheLocalBestAndLastScore) {
  LocalGameServices local(files);
  // The local services take the test double's place before Build, so the menus attach to them and
  // the popup opens through their request.
  services.gameServices = &local;
  Build();
  local.Initialise();
  local.Update();
  local.ReportScore(WordSearchController::LeaderboardId, 230, nullptr);
  // The lower second score replaces the last score but not the best: 230 stays and 120 is shown as
  // the latest.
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
  // The local services live in this test's body and are destroyed when it returns, before the
  // fixture's own members are.
  controller.reset();
}

// The popups ask the interface, so any platform's records show: here the test double's.
TEST_F(GameServicesPopups, PopupsShowWhatAnyGameServicesKeepOnRecord) {
  gameServices.SetSignedIn(true);
  gameServices.playerName = "Robin";
  // The best score comes first, then the last one.
  gameServices.scoresOnRecord[WordSearchController::LeaderboardId] = {410, 95};
  gameServices.achievementsOnRecord = {{"ach_modes", true, 100}};
  Build();
  gameServices.Update();

  LeaderboardPopup& board = menus->Leaderboard();
  board.Show();
  EXPECT_EQ(board.playerName, "Robin");
  EXPECT_EQ(board.bestScore, 410);
  EXPECT_EQ(board.lastScore, 95);
  board.Hide(false);

  gameServices.playerName.clear();
  gameServices.scoresOnRecord.clear();
  // Showing the popup again must read the records afresh: with both cleared, the name falls back
  // to "You" and there is no best score, rather than a zero or the old 410.
  board.Show();
  EXPECT_EQ(board.playerName, "You") << "a platform without a name on record";
  EXPECT_FALSE(board.bestScore.has_value());
  board.Hide(false);

  AchievementsPopup& achievements = menus->Achievements();
  achievements.Show();
  ASSERT_EQ(achievements.entries.size(), 3u);
  EXPECT_TRUE(achievements.entries[2].completed) << "completed on the platform's record";
  // No mode was cleared in this game, yet the count is raised to the threshold of 3, so a
  // completed award never shows partial progress.
  EXPECT_EQ(achievements.entries[2].count, achievements.entries[2].threshold);
}

}  // namespace
