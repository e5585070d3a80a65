// A dropped word list asks which language its words are in, the game's own offered first,
// and keeps the one the player chose.
#include "GameFixture.h"

namespace {

const char* const kGermanList = "Straße\nKasse\nMasse\nTasse\nWasser\nGasse\nSonne\nKlasse\nBlume\nApfel\nBirne\n";

TEST_F(GameFixture, ADroppedListIsImportedInTheLanguageThePlayerChooses) {
  Start();
  Frames(30);
  game->ImportWordList(kGermanList, "Küche");
  Frames(30);
  ASSERT_NE(game->FindVisible("importLanguage/content/panel/de"), nullptr) << "the question is shown";
  EXPECT_TRUE(game->Controller().OwnLists().Lists().empty()) << "nothing is imported before the answer";
  // The game's language comes first: above every other choice.
  const ui::Node* first = game->FindVisible("importLanguage/content/panel/en");
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->WorldRect().y, game->FindVisible("importLanguage/content/panel/de")->WorldRect().y);

  ASSERT_TRUE(Tap("importLanguage/content/panel/de"));
  Frames(30);
  const auto& lists = game->Controller().OwnLists().Lists();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].language, "de");
  // Checked against the German filter words: the English ones inside Kasse and Masse do not count.
  EXPECT_EQ(lists[0].words.size(), 11u);
  EXPECT_NE(game->FindVisible("notice/content/panel/ok"), nullptr) << "the report follows";
}

TEST_F(GameFixture, ClosingTheLanguageQuestionImportsNothing) {
  Start();
  Frames(30);
  game->ImportWordList(kGermanList, "Küche");
  Frames(30);
  ASSERT_TRUE(Tap("importLanguage/content/panel/cancel"));
  Frames(30);
  EXPECT_TRUE(game->Controller().OwnLists().Lists().empty());
  EXPECT_EQ(game->FindVisible("importLanguage/content/panel/de"), nullptr);
}

}  // namespace
