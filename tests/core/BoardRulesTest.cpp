// Playing a board: word choice, judging selections, sequential and timed modes, completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ControllerFixture.h"
#include "core/ListExtensions.h"
#include "platform/Utf.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using fixture::WriteFile;
using BoardState = WordSearchController::BoardState;

namespace {

using fixture::HandBoard;

class BoardRules : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("rules");
    // Seeding the shared generator makes the random choices in these tests repeatable.
    ListExtensions::Seed(11);
  }
  // A real board is started first, so that mode, clock and state are set as in play; the small
  // hand-made board then replaces the generated one. Positions are row and column, and each word
  // gives its start and its step, so "dog" at 1, 3 with step 1, 0 runs downwards.
  void Start(int mode) {
    c = std::make_unique<WordSearchController>(StandardCatalog(dir), Services{});
    c->SetSelectedMode(mode);
    c->StartCategory(std::string("animals"));
    WaitForBoard(*c);
    ASSERT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
    // c a t .    "cat" across row 0, "dog" down column 3, "ox" at (2,0)-(2,1)
    // . . . d
    // o x . o
    // . . . g
    c->SetActiveBoard(HandBoard({u"catq", u"zzzd", u"oxzo", u"zzzg"},
                                {{u"cat", 0, 0, 0, 1}, {u"dog", 1, 3, 1, 0}, {u"ox", 2, 0, 0, 1}}));
    // The listeners are added after the board is in place, so events holds only what the test
    // itself causes.
    c->OnWordFound.Add([this] { events.push_back("found"); });
    c->OnWordFoundFail.Add([this] { events.push_back("fail"); });
    // The state is recorded as its number, so "state3" in the expectations is
    // BoardState::Completed. Reordering that enum would change these texts.
    c->OnBoardStateChanged.Add([this] { events.push_back("state" + std::to_string(static_cast<int>(c->ActiveBoardState()))); });
  }
  std::filesystem::path dir;
  std::unique_ptr<WordSearchController> c;
  std::vector<std::string> events;
};

TEST_F(BoardRules, FindsWordsBothWaysOnce) {
  Start(0);
  // A selection dragged from the last letter to the first still returns the word in its reading
  // order.
  EXPECT_EQ(c->OnWordSelected({0, 2}, {0, 0}), std::u16string(u"cat"));  // backwards
  EXPECT_EQ(c->OnWordSelected({0, 0}, {0, 2}), std::nullopt);            // already found
  EXPECT_EQ(events, (std::vector<std::string>{"found", "fail"}));
  // This line covers two filler letters and no word, so nothing is returned.
  EXPECT_EQ(c->OnWordSelected({1, 1}, {1, 2}), std::nullopt);
}

TEST_F(BoardRules, LastWordRaisesFoundBeforeCompletedAndPays) {
  Start(0);
  const int coins = c->GetCoins();
  c->OnWordSelected({0, 0}, {0, 2});
  c->OnWordSelected({1, 3}, {3, 3});
  events.clear();
  // Finding the last word must report "found" before the state changes, so that a listener can
  // handle the word while the board is still the one being played.
  c->OnWordSelected({2, 1}, {2, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"found", "state3"}));
  EXPECT_EQ(c->ActiveBoardState(), BoardState::Completed);
  // The reward is compared with the coins held before, so the starting amount does not matter.
  EXPECT_EQ(c->GetCoins(), coins + 10);  // Normal / Easy reward
  // Three words make 30 points although they have 3, 3 and 2 letters, so the score does not follow
  // word length.
  EXPECT_EQ(c->GetPlayCount(WordSearchController::PlayCountType::Result, "WordScore"), 30);
  EXPECT_EQ(c->GetPlayCount(WordSearchController::PlayCountType::Word, "FoundWords"), 3);
  EXPECT_EQ(c->GetPlayCount(WordSearchController::PlayCountType::ModeClear, "Normal"), 1);
  EXPECT_EQ(c->GetPlayCount(WordSearchController::PlayCountType::Result, "TotalScore"), 30);
}

TEST_F(BoardRules, SequentialModeOnlyAcceptsTheCurrentWord) {
  Start(2);
  // usedWords as set: cat, dog, ox (SetActiveBoard keeps the given order)
  EXPECT_EQ(c->OnWordSelected({1, 3}, {3, 3}), std::nullopt);
  // "dog" was refused just before although it is on the board, because the index still pointed at
  // "cat". Finding "cat" moves the index to 1, and the same cells are then accepted, in either
  // direction.
  EXPECT_EQ(c->OnWordSelected({0, 0}, {0, 2}), std::u16string(u"cat"));
  EXPECT_EQ(c->ActiveSeqIndex(), 1);
  EXPECT_EQ(c->OnWordSelected({3, 3}, {1, 3}), std::u16string(u"dog"));
  EXPECT_EQ(c->ActiveSeqIndex(), 2);
}

TEST_F(BoardRules, HintMarksFirstUnfoundWordOutsideSequentialModeUntilThatWordIsFound) {
  Start(0);
  // The hint is the first word in the board's order that is not yet found.
  EXPECT_EQ(c->GetHintWord(), u"cat");
  c->OnClickHints();
  EXPECT_TRUE(c->UseHint());
  c->OnWordSelected({1, 3}, {3, 3});  // another word: the paid hint stays on "cat"
  EXPECT_TRUE(c->UseHint());
  c->OnWordSelected({1, 1}, {1, 2});  // a miss changes nothing either
  EXPECT_TRUE(c->UseHint());
  c->OnWordSelected({0, 0}, {0, 2});
  EXPECT_FALSE(c->UseHint());  // the hinted word found removes the mark
  // "dog" was found while the hint stood on "cat", so the next hint passes over it to "ox".
  EXPECT_EQ(c->GetHintWord(), u"ox");
}

TEST_F(BoardRules, TimedClockRunsOnlyWhenAllowed) {
  Start(1);
  // Timed: start time 60, bonus 5; StartCategory set the clock before our hand board.
  EXPECT_FLOAT_EQ(c->TimeLeft(), 60.0f);
  bool gameShown = true, paused = false;
  c->screenHooks.isGameScreenShown = [&] { return gameShown; };
  c->screenHooks.isPaused = [&] { return paused; };
  // 600 steps of a sixtieth of a second take 10 seconds away, and the two words found next give
  // back 5 each, which returns the clock to 60. The tolerance allows for rounding in 600 float
  // steps.
  for (int i = 0; i < 600; ++i) c->Update(1.0f / 60.0f);
  c->OnWordSelected({0, 0}, {0, 2});
  c->OnWordSelected({1, 3}, {3, 3});
  EXPECT_NEAR(c->TimeLeft(), 60.0f, 1e-3);
  // Each block from here sets one reason to stop, advances 5 seconds and clears it again. With
  // pause, hidden screen, advertisement, waiting board and background app, 25 seconds must go
  // uncounted. Testing them singly shows that each one stops the clock by itself.
  paused = true;
  c->Update(5);
  paused = false;
  gameShown = false;
  c->Update(5);
  gameShown = true;
  c->IsAdShowing = true;
  c->Update(5);
  c->IsAdShowing = false;
  c->SetWaitBoardActive(true);
  c->Update(5);
  c->SetWaitBoardActive(false);
  c->OnApplicationPause(true);  // the app in the background
  c->Update(5);
  c->OnApplicationPause(false);
  EXPECT_NEAR(c->TimeLeft(), 60.0f, 1e-3);
  // The step is longer than the time left, so the clock ends at 60 - 60.5 = -0.5 and is not held
  // at zero.
  c->Update(60.5f);
  EXPECT_EQ(c->ActiveBoardState(), BoardState::TimesUp);
  EXPECT_LE(c->TimeLeftInSeconds(), 0);
  c->Update(10);  // stopped while timed out
  EXPECT_NEAR(c->TimeLeft(), -0.5f, 1e-3);
  // TimesUp() carries the same board on with 30 seconds on the clock and keeps both words already
  // found.
  c->TimesUp();
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  EXPECT_FLOAT_EQ(c->TimeLeft(), 30.0f);
  EXPECT_EQ(c->FoundWords().size(), 2u);
}

TEST_F(BoardRules, BackGameKeepsAnUnfinishedBoardAndEndsAFinishedOne) {
  Start(0);
  ASSERT_TRUE(c->HasUnfinishedBoard());
  // BackGame only leaves the board, so it can be continued; EndBoard is what gives it up.
  c->BackGame();
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive) << "left to be continued";
  EXPECT_NE(c->ActiveBoard(), nullptr);
  c->EndBoard();
  EXPECT_EQ(c->ActiveBoardState(), BoardState::None);
  EXPECT_FALSE(c->HasUnfinishedBoard());
}

TEST_F(BoardRules, BoardLeftWhileGeneratingStaysLeftWhenItArrives) {
  Start(0);
  c->StartCategory(std::string("animals"));
  ASSERT_EQ(c->ActiveBoardState(), BoardState::Generating);
  // The player leaves while the board is still being generated. When the result arrives it must be
  // dropped, or a board would open behind the player's back. The two AsyncTask calls let it arrive
  // before the state is checked.
  c->BackGame();
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_EQ(c->ActiveBoardState(), BoardState::None);
}

// Word choice by length groups.
class WordChoice : public ::testing::Test {
 protected:
  // Builds a catalog with a single category and difficulty, plays one board and returns how many
  // chosen words have each length. The 30 by 30 grid leaves plenty of room, so the counts show the
  // choice of words and not a lack of space. No board gives an empty map.
  std::map<size_t, int> ChooseLengths(const std::string& file, int maxWords, int minLen, int maxLen) {
    auto dir = MakeTempDir("choice");
    auto cat = StandardCatalog(dir);
    WriteFile(dir / "words/many.txt", file);
    cat.categoryInfos = {{"many", 0, "", "words/many.txt", 0, "", {}}};
    cat.unlockCategory = {"many"};
    cat.difficultyInfos = {fixture::Difficulty("Big", 30, 30, maxWords, minLen, maxLen)};
    WordSearchController c(cat, Services{});
    c.StartCategory(0);
    WaitForBoard(c);
    std::map<size_t, int> counts;
    if (c.ActiveBoard())
      for (const auto& w : c.ActiveBoard()->usedWords) counts[w.size()]++;
    return counts;
  }
  // The second and last letters count through i, so words stay different for up to 676 of them,
  // provided len is at least 3. For len 4, first 'b' and i = 27 the word is "bbab".
  static std::string WordsOfLength(size_t len, int n, char first) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      std::string w(len, 'a');
      w[0] = first;
      w[1] = static_cast<char>('a' + i % 26);
      w[len - 1] = static_cast<char>('a' + i / 26);
      s += w + "\n";
    }
    return s;
  }
};

TEST_F(WordChoice, SixGroupsGetQuotasOneOneTwoTwoThreeThree) {
  std::string file;
  // Each length has its own first letter, 'd' for 3 up to 'i' for 8, so no two groups share a
  // beginning.
  for (size_t len = 3; len <= 8; ++len) file += WordsOfLength(len, 20, static_cast<char>('a' + len));
  for (int seed = 0; seed < 10; ++seed) {
    ListExtensions::Seed(static_cast<uint64_t>(seed));
    auto counts = ChooseLengths(file, 8, 3, 8);
    std::vector<int> perGroup;
    for (size_t len = 3; len <= 8; ++len) perGroup.push_back(counts[len]);
    // Which length gets which quota depends on the seed, so the counts are sorted and only their
    // pattern is compared. Reading a length that was not chosen gives 0.
    std::sort(perGroup.begin(), perGroup.end());
    // First pass: 1 + 1 + 2 + 2 = 6, then the fifth group's draws stop at 8.
    EXPECT_EQ(perGroup, (std::vector<int>{0, 1, 1, 2, 2, 2})) << "seed " << seed;
  }
}

// With only two lengths the draws take turns, so eight words split evenly into four and four.
TEST_F(WordChoice, TwoGroupsAlternate) {
  std::string file = WordsOfLength(4, 20, 'b') + WordsOfLength(6, 20, 'c');
  auto counts = ChooseLengths(file, 8, 3, 8);
  EXPECT_EQ(counts[4], 4);
  EXPECT_EQ(counts[6], 4);
}

TEST(RecentWords, ABoardsCodeIsDrawnToAvoidThemUntilTooFewCandidatesAreLeft) {
  auto dir = MakeTempDir("recent");
  auto cat = StandardCatalog(dir);
  std::string file;
  // The 24 words run from "wora" to "worx", all four letters long, so each one fits the
  // difficulty's length limits of 4 to 4.
  for (int i = 0; i < 24; ++i) file += std::string("wor") + static_cast<char>('a' + i) + "\n";
  WriteFile(dir / "words/w.txt", file);
  cat.categoryInfos = {{"w", 0, "", "words/w.txt", 0, "", {}}};
  cat.difficultyInfos = {fixture::Difficulty("D", 12, 12, 8, 4, 4)};
  WordSearchController c(cat, Services{});
  c.SetBoardSeed(5);
  Log::Capture cap;
  auto boardWords = [&] {
    c.StartCategory(0);
    WaitForBoard(c);
    return c.ActiveBoard()->usedWords;
  };
  auto shared = [](const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    // Counts the words of one board that also occur in the other; their order does not matter.
    return std::count_if(a.begin(), a.end(), [&](const auto& w) { return std::find(b.begin(), b.end(), w) != b.end(); });
  };
  const auto first = boardWords();
  // 24 candidates > 8 recent + 8: of a few drawn codes the one repeating the fewest recent
  // words is kept (a random draw repeats 8 of 24, 2.7 on average).
  const auto second = boardWords();
  EXPECT_LE(shared(first, second), 2);
  EXPECT_TRUE(cap.ContainsPrefix("CreateBoard recent words repeated : "));
  EXPECT_FALSE(cap.Contains("CreateBoard lastPlayWords.Clear"));
  // Once the recent words leave too few candidates, the history is cleared instead.
  for (int board = 0; board < 3 && !cap.Contains("CreateBoard lastPlayWords.Clear"); ++board) boardWords();
  EXPECT_TRUE(cap.Contains("CreateBoard lastPlayWords.Clear"));
}

TEST(Scoring, CalScoreAddsCompletedAchievementRewards) {
  auto dir = MakeTempDir("score");
  auto cat = StandardCatalog(dir);
  cat.achievementInfos = {{"a1", "One", 50, catalog::AchievementInfo::AchievementType::FindingWord, 1},
                          {"a2", "Two", 100, catalog::AchievementInfo::AchievementType::AppRunCount, 1},
                          {"a3", "Three", 7, catalog::AchievementInfo::AchievementType::DailyCheck, 1}};
  WordSearchController c(cat, Services{});
  c.OnReportAchievementCallBack(true, "a1");
  c.OnReportAchievementCallBack(true, "a2");
  c.OnReportAchievementCallBack(false, "a3");
  c.SetPlayCount(WordSearchController::PlayCountType::Result, "WordScore", 80);
  // 80 for words plus 50 and 100 for the two achievements makes 230. The third was reported as
  // failed, so its 7 is left out.
  EXPECT_EQ(c.CalculateScore(), 230);
}

}  // namespace
