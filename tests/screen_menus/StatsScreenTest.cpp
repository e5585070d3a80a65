// The statistics screen: reached from the title, it shows what the controller counted.
#include "MenuFixture.h"
#include "ui/Image.h"

using namespace menus_test;

namespace {

class StatsScreen : public MenuTest {};

// Plays two Easy boards to the end in one mode and reads the results from the screen's texts.
TEST_F(StatsScreen, TheTitleLeadsToTheNumbersOfThePlayersBoards) {
  // Set before Build so that the boards are counted on the 2nd, the day the last bar must carry.
  clock.Set(*DateTime::FromUtcParts(2027, 1, 2, 9, 0, 0));
  Build();
  ShowScreen("title");
  controller->SetSelectedMode(0);
  controller->SetSelectedDifficulty(0);
  // Boards of 80 s and 40 s give a best time of 0:40 and an average of 120 / 2 = 60 s, shown as
  // 1:00.
  for (int seconds : {80, 40}) {
    controller->StartCategory(0);
    fixture::WaitForBoard(*controller);
    for (int i = 0; i < seconds; ++i) controller->Update(1.0f);
    // Walks a copy of the word list, so finding a word cannot change the list under the loop.
    for (const auto& word : std::vector<std::u16string>(controller->ActiveBoard()->usedWords))
      controller->SetWordFound(word);
  }
  Tap(At(Screen("title"), "stats"));
  Run(0.5f);
  ASSERT_EQ(screens->CurrentScreenId(), "stats");
  const ui::Node& stats = Screen("stats");
  EXPECT_EQ(TextOf(At(stats, "boards/Normal/Easy")), "2");
  EXPECT_EQ(TextOf(At(stats, "boards/Timed/Easy")), "0");
  EXPECT_EQ(TextOf(At(stats, "times/Easy/best")), "0:40");
  EXPECT_EQ(TextOf(At(stats, "times/Easy/average")), "1:00");
  // Three ways to show nothing: "-" for a missing time, "0" for a board count, and an empty text
  // over an empty day in the chart.
  EXPECT_EQ(TextOf(At(stats, "times/Hard/best")), "-");
  EXPECT_EQ(TextOf(At(stats, "totals/words")),
            "Words found: " + std::to_string(controller->GetPlayCount(catalog::PlayCountType::Word, "FoundWords")));
  // Today is the last bar, the tallest; the day before has none.
  EXPECT_EQ(TextOf(At(stats, "chart/count13")), "2");
  EXPECT_EQ(TextOf(At(stats, "chart/day13")), "2");
  EXPECT_EQ(TextOf(At(stats, "chart/day12")), "1");
  EXPECT_EQ(TextOf(At(stats, "chart/count12")), "");
  EXPECT_GT(At(stats, "chart/bar13").SizeDelta().y, 100);
  EXPECT_EQ(At(stats, "chart/bar12").SizeDelta().y, 0);
  screens->currentUIScreen->OnBackButtonClicked();
  Run(0.5f);
  EXPECT_EQ(screens->CurrentScreenId(), "title");
}

}  // namespace
