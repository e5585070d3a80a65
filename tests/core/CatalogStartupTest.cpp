// Start-up: sorting, word-file cleaning, default selections, speech line breaks.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "core/ListExtensions.h"
#include "platform/Utf.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WriteFile;

namespace {
// Builds a WordSearchController from a small catalog in a fresh temporary folder and checks what
// it then holds: sorted lists, default selections, cleaned words, logged errors and play counters.
// The controller works from the catalog and word files it is given, so a test finishes editing
// both before it makes the controller, and starts a Log::Capture first when it checks messages.
// Words come back as UTF-8 in list order, so a comparison with plain literals covers order as well
// as content. Two further tests cover the shared random generator and its shuffle.
std::vector<std::string> Words(const WordSearchController& c, const std::string& category) {
  std::vector<std::string> out;
  for (const auto& w : c.WordsOf(category)) out.push_back(utf::ToUtf8(w));
  return out;
}
}  // namespace

// StandardCatalog lists bear (orderNo 2) before fox (1) and animals (2) before fruits (1), so
// these expectations hold only if the lists were sorted. The default avatar is fox, the first
// after sorting, not the first as authored.
TEST(CatalogStartup, SortsByOrderNoAndPicksDefaults) {
  auto dir = MakeTempDir("startup");
  WordSearchController c(StandardCatalog(dir), Services{});
  ASSERT_TRUE(WordSearchController::Exists());
  EXPECT_EQ(&WordSearchController::Instance(), &c);
  EXPECT_EQ(c.CharInfos()[0].charName, "fox");
  EXPECT_EQ(c.CharInfos()[1].charName, "bear");
  EXPECT_EQ(c.CategoryInfos()[0].categoryName, "fruits");
  // ASSERT ends the test on null, because the next check dereferences the pointer.
  ASSERT_NE(c.SelectedMode(), nullptr);
  EXPECT_EQ(c.SelectedMode()->modeName, "Normal");
  EXPECT_EQ(c.SelectedDifficulty()->difficultyName, "Easy");
  EXPECT_EQ(c.SelectedChar()->charName, "fox");
  EXPECT_EQ(c.SelectedCharType(), 0);
  EXPECT_EQ(c.SelectedFont()->fontName, "Classic");
  EXPECT_EQ(c.SelectedBg()->bgName, "Meadow");
}

TEST(CatalogStartup, DropsEmptySingleInstanceAfterDestruction) {
  auto dir = MakeTempDir("startup");
  { WordSearchController c(StandardCatalog(dir), Services{}); }
  // The inner scope has already destroyed the controller. A registration that outlived it would
  // leave later tests with a reference to a dead object.
  EXPECT_FALSE(WordSearchController::Exists());
}

// Both lists get the same charTalk from the Char helper, so the difference comes from the
// controller: it turns the break tag into CRLF for normal avatars and leaves it in place for daily
// ones.
TEST(CatalogStartup, SpeechLineBreaksOnlyForNormalAvatars) {
  auto dir = MakeTempDir("startup");
  WordSearchController c(StandardCatalog(dir), Services{});
  EXPECT_EQ(c.CharInfos()[0].charTalk, "Hello!\r\nFind them all.");
  EXPECT_EQ(c.DailyCharInfos()[0].charTalk, "Hello!<br>Find them all.");
}

TEST(CatalogStartup, EmptyListsLogTheirErrors) {
  auto dir = MakeTempDir("startup");
  catalog::Catalog cat;
  cat.contentDir = dir.string();
  // Capturing starts before construction, since that is when the messages are logged.
  Log::Capture cap;
  WordSearchController c(cat, Services{});
  for (const char* line : {"[WordSearchController] There are no Mode Infos set in the inspector.",
                           "[WordSearchController] There are no Difficulty Infos set in the inspector.",
                           "[WordSearchController] There are no Char Infos set in the inspector.",
                           "[WordSearchController] There are no Font Infos set in the inspector.",
                           "[WordSearchController] There are no Bg Infos set in the inspector."}) {
    EXPECT_TRUE(cap.Contains(line)) << line;
  }
  // With no modes there is nothing to point to, so the selection is null instead of an element of
  // an empty list.
  EXPECT_EQ(c.SelectedMode(), nullptr);
}

// One word file and the word list it must leave. The file text is written byte for byte, and
// expected is compared in order.
struct WordFileCase {
  const char* name;
  std::vector<std::pair<int, int>> lengths;  // difficulties' min/max
  std::string file;
  std::vector<std::string> filters;
  std::vector<std::string> expected;
};

class WordFileCleaning : public ::testing::TestWithParam<WordFileCase> {};

TEST_P(WordFileCleaning, KeepsExactlyTheUsableWords) {
  const auto& tc = GetParam();
  auto dir = MakeTempDir("words");
  auto cat = StandardCatalog(dir);
  // Easy and Hard would otherwise add their own bounds, 3 to 10 together, to those of the case.
  cat.difficultyInfos.clear();
  for (auto [lo, hi] : tc.lengths) cat.difficultyInfos.push_back(fixture::Difficulty("D", 10, 10, 8, lo, hi));
  WriteFile(dir / "words/test.txt", tc.file);
  cat.categoryInfos = {{"test", 0, "", "words/test.txt", 0, "", {}}};
  cat.filterWords = tc.filters;
  WordSearchController c(cat, Services{});
  EXPECT_EQ(Words(c, "test"), tc.expected);
}

// The accepted range runs from the smallest minimum to the largest maximum: {3, 6} and {4, 10}
// give 3 to 10, so "ab" (2) and "abcdefghijk" (11) go while "elephants" (9) stays. Of two equal
// words the later position counts, so cat, dog, cat leaves dog, cat. Length is counted in UTF-16
// units: "café" is 4 units though 5 bytes and fits a maximum of 4, while "naïve" has 5 and does
// not. The NUL case passes an explicit size, as a plain C string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordFileCleaning,
    ::testing::Values(
        WordFileCase{"bounds_from_all_difficulties", {{3, 6}, {4, 10}}, "ab\ncat\nelephants\nabcdefghijk\n", {}, {"cat", "elephants"}},
        WordFileCase{"later_duplicate_wins_crlf", {{3, 6}}, "cat\r\ndog\r\ncat\r\n", {}, {"dog", "cat"}},
        WordFileCase{"blank_inside_drops", {{3, 10}}, "ice cream\nmilk\n", {}, {"milk"}},
        WordFileCase{"case_kept_not_trimmed", {{3, 10}}, "Cat\ncat\n dog\n", {}, {"Cat", "cat"}},
        WordFileCase{"filter_substring", {{3, 10}}, "sunny\nsunset\nmoon\n", {"sun", "set"}, {"moon"}},
        WordFileCase{"no_difficulties_drop_all", {}, "cat\ndog\n", {}, {}},
        WordFileCase{"invalid_utf8_and_nul_lines_dropped", {{3, 10}}, [] { static const char s[] = "cat\n\xff\xfe\nd\0og\nbird\n"; return std::string(s, sizeof(s) - 1); }(), {}, {"cat", "bird"}},
        WordFileCase{"non_ascii_counts_code_units", {{3, 4}}, "caf\xc3\xa9\nna\xc3\xafve\n", {}, {"caf\xc3\xa9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The word "sunset" holds both filters. The check stops at the first match in filter order, so
// there is one warning, for "sun", and none for "set".
TEST(CatalogStartup, FilterWarningNamesFirstFilterOnce) {
  auto dir = MakeTempDir("words");
  auto cat = StandardCatalog(dir);
  WriteFile(dir / "words/test.txt", "before\nsunset\nafter\n");
  cat.categoryInfos = {{"test", 0, "", "words/test.txt", 0, "", {}}};
  cat.difficultyInfos = {fixture::Difficulty("D", 10, 10, 8, 3, 10)};
  cat.filterWords = {"sun", "set"};
  Log::Capture cap;
  WordSearchController c(cat, Services{});
  EXPECT_EQ(Words(c, "test"), (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(cap.Count("[WordSearchController] A category word contains a filter word, it cannot be placed on a board. "
                      "Category: test, Word: sunset, Filter Word: sun"),
            1u);
  EXPECT_FALSE(cap.ContainsPrefix("[WordSearchController] A category word contains a filter word, it cannot be placed on "
                                  "a board. Category: test, Word: sunset, Filter Word: set"));
}

TEST(ListExtensionsTest, ShuffleOfOneDrawsNothing) {
  ListExtensions::Seed(7);
  // This is a copy of the generator's state, so the comparison below notices even a single number
  // drawn by Shuffle.
  auto before = ListExtensions::SharedGenerator();
  std::vector<int> one{42};
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_EQ(before, ListExtensions::SharedGenerator());
}

TEST(ListExtensionsTest, ShuffleIsAPermutation) {
  std::vector<int> v(50);
  for (int i = 0; i < 50; ++i) v[static_cast<size_t>(i)] = i;
  auto copy = v;
  ListExtensions::Shuffle(v);
  // Sorting the result must give back 0 to 49, which shows that nothing was lost or doubled. The
  // test does not ask for a changed order, because an unchanged one is a valid permutation too.
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, copy);
}

TEST(CatalogStartup, SelectionsCountPlays) {
  auto dir = MakeTempDir("startup");
  WordSearchController c(StandardCatalog(dir), Services{});
  c.SetSelectedMode(2);
  // Choosing the mode that is already selected counts again, hence 2 plays below.
  c.SetSelectedMode(2);
  c.SetSelectedDifficulty(1);
  // Font 0 and background 0 are already selected by default. Their counts of 1 come from these
  // calls, so the default selection at start-up adds no play.
  c.SetSelectedFont(0);
  c.SetSelectedBg(0);
  EXPECT_EQ(c.SelectedMode()->modeName, "Sequential");
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Mode, "Sequential"), 2);
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Difficulty, "Hard"), 1);
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Font, "Classic"), 1);
  EXPECT_EQ(c.GetPlayCount(WordSearchController::PlayCountType::Bg, "Meadow"), 1);
}
