// The word lists of every shipped language, and own lists in a language of their own:
// their filter words, fill letters and case rules.
#include <gtest/gtest.h>

#include <set>

#include "ControllerFixture.h"
#include "core/CatalogLoader.h"
#include "platform/ILocale.h"
#include "platform/TextRules.h"
#include "platform/Utf.h"
#include "platform/testing/MemoryFileSystem.h"

using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;

namespace {

// Plays the shipped content in each of its languages and imports own lists in several more,
// checking words, filters, letter case and fill letters. The shipped tests load the catalog from
// the source tree, let the controller pick a language from the locale, then start a board per
// category and solve it. The own-list tests share one controller over an in-memory file system.
// They either call OwnWordLists::Check, which only judges a text, or ImportWordList, which also
// keeps the list as a category that can be played.
const std::string kContent = WORDSEARCH_SOURCE_DIR "/content";

// Finds every word of the active board by its placement.
void FindEveryWord(WordSearchController& c) {
  // Works on a copy, so the list being walked stays the same whatever the selections do to the
  // active board.
  const Board board = *c.ActiveBoard();
  for (const auto& p : board.wordPlacements) {
    // The end cell is the last letter itself, hence size minus one. A 5-letter word from row 6,
    // column 0 going up and right (-1, +1) has n = 4 and ends at row 2, column 4.
    const int n = static_cast<int>(p->word.size()) - 1;
    const Position end(p->startingPosition.row + n * p->verticalDirection,
                       p->startingPosition.col + n * p->horizontalDirection);
    c.OnWordSelected(p->startingPosition, end);
  }
}

TEST(ShippedLanguages, EachPlaysEveryCategoryInItsOwnWordsAndLetters) {
  for (const std::string code : {"es", "fr", "de", "pt_BR", "it"}) {
    // Loaded as the game loads it (English), shown in the language the system prefers.
    CatalogLoadResult loaded = LoadCatalog(kContent);
    ASSERT_TRUE(loaded.ok()) << code << ": " << (loaded.faults.empty() ? "" : ToString(loaded.faults[0]));
    // The expected letters come from a second load made directly in the language. The first load
    // is English, so a match shows that the controller switched the fill letters too.
    const std::u16string pool = utf::FromUtf8Lenient(LoadCatalog(kContent, code).catalog.randomCharacters);
    const std::set<char16_t> fill(pool.begin(), pool.end());
    MemoryFileSystem files;
    ListedLocale locale({code});
    Services services;
    services.files = &files;
    services.locale = &locale;
    WordSearchController c(std::move(loaded.catalog), services);
    EXPECT_EQ(c.Language(), code);
    EXPECT_EQ(c.WordsLanguage(), code);
    EXPECT_EQ(c.RandomCharacters(), pool);
    for (const auto& category : c.CategoryInfos()) {
      const auto& words = c.WordsOf(category.categoryName);
      EXPECT_GE(words.size(), 80u) << code << " " << category.categoryName;
      // The category keeps its name (the save's key) in every language.
      EXPECT_EQ(category.wordsFile.substr(0, 6 + code.size()), "words/" + code) << category.categoryName;
      c.SetSelectedDifficulty(0);
      c.StartCategory(category.categoryName);
      // StartCategory does not hand back a finished board, so the state and cells are read only
      // after this wait.
      WaitForBoard(c);
      ASSERT_EQ(c.ActiveBoardState(), BoardState::BoardActive) << code << " " << category.categoryName;
      // A word may hold a letter that the fill pool lacks, so a cell passes if its letter is in
      // the pool or in one of this board's words.
      std::set<char16_t> letters;
      for (const auto& w : c.ActiveBoard()->usedWords) letters.insert(w.begin(), w.end());
      for (const auto& row : c.ActiveBoard()->boardCharacters)
        for (char16_t ch : row)
          EXPECT_TRUE(fill.count(ch) || letters.count(ch)) << code << " " << category.categoryName << " U+" << int(ch);
      // Selecting each placement from start to end must complete the board, which also shows that
      // the stored placements are ones the game accepts.
      FindEveryWord(c);
      EXPECT_EQ(c.ActiveBoardState(), BoardState::Completed) << code << " " << category.categoryName;
    }
  }
}

// A language without content is no fault: the load still succeeds and reports "en", with the
// English word files and the plain a to z pool.
TEST(ShippedLanguages, AnUnknownLanguageKeepsTheEnglishLists) {
  const CatalogLoadResult loaded = LoadCatalog(kContent, "xx");
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.catalog.language, "en");
  EXPECT_EQ(loaded.catalog.categoryInfos.front().wordsFile.rfind("words/", 0), 0u);
  EXPECT_EQ(loaded.catalog.randomCharacters, "abcdefghijklmnopqrstuvwxyz");
}

// Gives each test the shipped catalog with files kept in memory. Members are destroyed in reverse
// order, so the controller goes before the services and files it was given; keep it declared last.
class OwnListLanguages : public ::testing::Test {
 protected:
  void SetUp() override {
    services.files = &files;
    CatalogLoadResult loaded = LoadCatalog(kContent);
    // A fatal failure here makes the test body be skipped, so no test runs with a null controller.
    ASSERT_TRUE(loaded.ok());
    c = std::make_unique<WordSearchController>(std::move(loaded.catalog), services);
  }
  MemoryFileSystem files;
  Services services;
  std::unique_ptr<WordSearchController> c;
};

TEST_F(OwnListLanguages, WordsAreCheckedAgainstTheFilterWordsOfTheirLanguage) {
  struct Case {
    const char* language;
    std::string words;  // each an ordinary word that holds an English filter word
  };
  const std::vector<Case> cases{
      {"de", "kasse\nmasse\nSTRASSE\nklasse\ntasse\npassen\n"},
      {"fr", "classe\nmasse\nbasse\npasser\ntasse\nsexe\n"},
      {"es", "cumbre\nsexto\nclase\nnasa\nmasa\nsexta\n"},
  };
  for (const Case& k : cases) {
    std::vector<std::u16string> english, own;
    const auto asEnglish = OwnWordLists::Check(k.words, c->DifficultyInfos(), *c->FilterWordsFor("en"), english, "en");
    const auto asOwn = OwnWordLists::Check(k.words, c->DifficultyInfos(), *c->FilterWordsFor(k.language), own, k.language);
    // The same six words are judged twice. English filter words refuse at least three of them,
    // while the filter of the list's own language must let all six through.
    EXPECT_GE(asEnglish.refused.size(), 3u) << k.language << ": " << asEnglish.Text();
    EXPECT_EQ(own.size(), 6u) << k.language << ": " << asOwn.Text();
  }
  // Chosen at import, kept with the list, and its boards filled from its own letters.
  const auto r = c->ImportWordList("Kasse\nMasse\nSTRASSE\nKlasse\nTasse\nWasser\nGasse\nTrasse\nSonne\n", "Wörter", "de");
  ASSERT_TRUE(r.accepted) << r.Text();
  EXPECT_TRUE(r.refused.empty()) << r.Text();
  EXPECT_EQ(c->LanguageOf("Wörter"), "de");
  // Looks at the stored text itself, so the language is known to be saved and not just remembered
  // by this controller.
  EXPECT_NE(files.files["/data/word_lists.json"].find("\"language\":\"de\""), std::string::npos);
}

TEST_F(OwnListLanguages, LettersAreComposedAndCasedByTheListsLanguage) {
  struct Case {
    const char* language;
    std::string text;
    std::u16string expect;  // a word the list must hold
  };
  // Eight ordinary words that go with the one under test, so that acceptance does not hang on a
  // single word.
  const std::string more = "\nkedi\nköpek\nbalık\nçiçek\nelma\nyıldız\nkalem\nsabun\n";
  const std::vector<Case> cases{
      {"tr", "ILIK" + more, u"ılık"},
      {"tr", "ŞEKER" + more, u"şeker"},
      {"en", "cafe\u0301" + more, u"café"},  // a decomposed accent is the letter it shows
      {"el", "ΟΔΟΣ\nΓΆΤΑ\nσκύλος\nλύκος\nάλογο\nκότα\nπάπια\nψάρι\nφίδι\n", u"οδος"},
      {"el", "ΟΔΟΣ\nΓΆΤΑ\nσκύλος\nλύκος\nάλογο\nκότα\nπάπια\nψάρι\nφίδι\n", u"γάτα"},
      {"de", "GROẞE" + more, u"große"},
  };
  for (const Case& k : cases) {
    std::vector<std::u16string> words;
    const auto r = OwnWordLists::Check(k.text, c->DifficultyInfos(), c->FilterWords(), words, k.language);
    EXPECT_TRUE(r.accepted) << k.language << ": " << r.Text();
    EXPECT_NE(std::find(words.begin(), words.end(), k.expect), words.end()) << k.language << ": " << r.Text();
  }
}

TEST_F(OwnListLanguages, AGreekListsBoardHoldsOnlyGreekLetters) {
  const auto r = c->ImportWordList("γάτα\nσκύλος\nλύκος\nαρκούδα\nάλογο\nπρόβατο\nκότα\nπάπια\nψάρι\nφίδι\nποντίκι\n",
                                   "Ζώα", "el");
  ASSERT_TRUE(r.accepted) << r.Text();
  // Boards are filled at random, so one board could miss a wrong fill letter by chance; five make
  // that less likely.
  for (int round = 0; round < 5; ++round) {
    c->StartCategory("Ζώα");
    WaitForBoard(*c);
    ASSERT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
    for (const auto& row : c->ActiveBoard()->boardCharacters)
      for (char16_t ch : row) EXPECT_EQ(text_rules::ScriptName(ch), "Greek") << "U+" << int(ch);
  }
}

TEST_F(OwnListLanguages, AScriptWhoseLettersCombineIsRefusedByName) {
  const auto r = c->ImportWordList("नमस्ते\nकिताब\nपानी\nघर\nदोस्त\nस्कूल\n", "हिंदी", "hi");
  // The whole list is refused, and the report must name the script so the player learns why.
  EXPECT_FALSE(r.accepted);
  EXPECT_NE(r.Text().find("Devanagari"), std::string::npos) << r.Text();
  // Among words of a script a cell can hold, such a word is refused alone.
  const auto mixed = c->ImportWordList("cat\ndog\nhen\nfox\nowl\nbee\nant\nyak\nपानी\n", "mixed");
  // The eight Latin words are enough for a list, so the ninth is reported and left out without
  // sinking the import.
  EXPECT_TRUE(mixed.accepted) << mixed.Text();
  EXPECT_NE(mixed.Text().find("Devanagari letters combine"), std::string::npos) << mixed.Text();
}

}  // namespace
