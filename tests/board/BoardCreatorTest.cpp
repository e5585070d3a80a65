/*
 * Tests the word search generator from single placing steps up to finished boards. Generate sorts
 * the words, repeats placement attempts on a blank grid until all placeable words fit or the
 * budget is spent, keeps the best attempt and fills the free cells from the letter pool. Nearly
 * all tests give a fixed seed, which makes boards repeatable and lets one test replay the attempts
 * with its own BoardRandom. Finished boards go through one shared check that reads the words back
 * from the grid. The benchmark helper is tested at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>

#include "board/BoardBench.h"
#include "board/BoardCreator.h"
#include "board/BoardTestUtil.h"
#include "platform/Log.h"

namespace {

// Compared with the logged text, so the wording has to stay the same as the creator's message.
constexpr const char* kEmptyWordWarning = "[WordSearch] One of the words what an empty string.";
constexpr const char* kPoolError =
    "[WordSearch] A random character could not be placed because all letters in the randomCharacters "
    "list create a word in filterWords.";

// Builds a seeded configuration, so budgetMs is spent as placement steps and not as real time. An
// empty filter list leaves the configuration's own filters untouched.
BoardConfig Config(int rows, int cols, std::vector<std::u16string> words, std::vector<std::u16string> filters = {},
                   uint64_t seed = 1, int64_t budgetMs = 50) {
  BoardConfig c;
  c.rowSize = rows;
  c.columnSize = cols;
  c.words = std::move(words);
  if (!filters.empty()) c.SetFilterWords(std::move(filters));
  c.seed = seed;
  c.algoTimeoutInMilliseconds = budgetMs;
  return c;
}

// Every invariant of a finished board, checked independently of the creator.
void ExpectFinished(const Board& b, const BoardConfig& config, const std::string& where) {
  // A failed ASSERT leaves only this helper, so the calling test goes on with its next seed; where
  // names the seed in the message.
  ASSERT_EQ(static_cast<int>(b.boardCharacters.size()), b.rowSize) << where;
  for (const auto& row : b.boardCharacters) ASSERT_EQ(static_cast<int>(row.size()), b.columnSize) << where;
  // Letters may come from the pool or from a requested word, even one that was not placed.
  std::u16string letters = config.randomCharacters;
  for (const auto& w : config.words) letters += w;
  for (const auto& row : b.boardCharacters)
    for (char16_t ch : row) {
      ASSERT_NE(ch, u' ') << where;
      ASSERT_NE(letters.find(ch), std::u16string::npos) << where;
    }
  ASSERT_EQ(b.usedWords.size(), b.wordPlacements.size()) << where;
  std::map<std::u16string, int> requested;
  for (const auto& w : config.words) ++requested[w];
  for (size_t i = 0; i < b.usedWords.size(); ++i) {
    const WordPlacement& p = *b.wordPlacements[i];
    ASSERT_EQ(p.word, b.usedWords[i]) << where;
    // Counts down the requests, so a word asked for twice may be used twice but not three times. A
    // word nobody asked for starts at 0 and fails at once.
    ASSERT_GT(requested[p.word]--, 0) << where;
    // Each direction part is -1, 0 or 1 and not both are 0, which leaves the eight straight and
    // diagonal directions.
    ASSERT_TRUE(std::abs(p.verticalDirection) <= 1 && std::abs(p.horizontalDirection) <= 1 &&
                (p.verticalDirection || p.horizontalDirection))
        << where;
    // Reads the letters from the finished grid, so a word damaged by a later word or by the fill
    // is noticed.
    ASSERT_EQ(boardtest::ReadLine(b, p.startingPosition.row, p.startingPosition.col, p.verticalDirection,
                                  p.horizontalDirection, static_cast<int>(p.word.size())),
              p.word)
        << where;
  }
  ASSERT_EQ(boardtest::FirstReadableFilterWord(b, config.FilterWordList()), u"") << where;
}

// The order matters: tests take words by index or from the front, and the pinned attempt count
// below depends on the whole list.
const std::vector<std::u16string> kWords = {
    u"apple", u"pear", u"plum", u"grape", u"melon", u"lemon", u"lime", u"kiwi", u"mango", u"peach", u"cherry",
    u"banana", u"orange", u"papaya", u"fig", u"date", u"olive", u"guava", u"quince", u"apricot", u"coconut",
    u"berry", u"cress", u"onion", u"leek", u"bean", u"pea", u"yam", u"kale", u"okra", u"tomato", u"potato"};
const std::vector<std::u16string> kFilters = {u"poo", u"bum", u"git", u"sod", u"crap", u"fart", u"turd", u"damn",
                                              u"arse", u"piss", u"twat", u"wank", u"slag", u"tosser"};

}  // namespace

// Thousands of seeds over square and oblong boards of several sizes.
TEST(BoardCreator, FinishedBoardsKeepEveryInvariant) {
  const int sizes[][2] = {{10, 10}, {12, 12}, {15, 15}, {6, 9}, {9, 4}, {5, 5}};
  size_t placedAll = 0, boards = 0;
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    const auto& size = sizes[seed % std::size(sizes)];
    std::vector<std::u16string> words;
    // The list has 32 words and 5 shares no factor with 32, so the eight picks are all different.
    // Seed 1 gives indices 7, 12, 17, 22, 27, 0, 5 and 10, from kiwi to cherry.
    for (size_t i = 0; i < 8; ++i) words.push_back(kWords[(seed * 7 + i * 5) % kWords.size()]);
    BoardConfig config = Config(size[0], size[1], words, kFilters, seed, 1);
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board) << "seed " << seed;
    ExpectFinished(*board, config, "seed " + std::to_string(seed));
    ++boards;
    placedAll += board->usedWords.size() == words.size();
  }
  // Not every board can hold all its words, since a seven-letter word has no line on a 5 x 5
  // board. More than half of the boards have to be complete, so a creator that drops words too
  // easily fails.
  EXPECT_GT(placedAll, boards / 2);
}

// Short filter words over a three-letter pool press hard on the fill and the placing
// checks; a board either comes out clean or not at all (with the pool error).
TEST(BoardCreator, TightFiltersNeverLeakIntoTheBoard) {
  int made = 0, failed = 0;
  for (uint64_t seed = 0; seed < 2000; ++seed) {
    BoardConfig config = Config(4 + static_cast<int>(seed % 3), 5, {u"abca", u"cab", u"bb"}, {u"aaa", u"bcb", u"cc", u"abab"}, seed, 5);
    config.randomCharacters = u"abc";
    // A fresh capture for each seed, so an error from an earlier board cannot excuse this one.
    Log::Capture cap;
    const auto board = BoardCreator::Generate(config);
    if (board) {
      ExpectFinished(*board, config, "seed " + std::to_string(seed));
      ++made;
    } else {
      ASSERT_TRUE(cap.Contains(kPoolError)) << "seed " << seed;
      ++failed;
    }
  }
  // Without this the test would also pass if every seed ended in the pool error.
  EXPECT_GT(made, 0);
}

TEST(BoardCreator, SortsWordsLongestFirstAndPlacesInThatOrder) {
  BoardConfig config = Config(10, 10, {u"fig", u"banana", u"pear", u"apricot"});
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board);
  // Generate sorts the list inside the configuration it is given, so the caller sees the new
  // order: 7, 6, 4 and 3 letters.
  EXPECT_EQ(config.words, (std::vector<std::u16string>{u"apricot", u"banana", u"pear", u"fig"}));
  EXPECT_EQ(board->usedWords, config.words);
}

TEST(BoardCreator, SameSeedSameBoard) {
  const std::vector<std::u16string> words(kWords.begin(), kWords.begin() + 12);
  // Two separate configurations, because Generate changes the one it gets and the second run has
  // to start from the same input.
  BoardConfig a = Config(12, 12, words, kFilters, 77, 2000), b = Config(12, 12, words, kFilters, 77, 2000);
  const auto x = BoardCreator::Generate(a), y = BoardCreator::Generate(b);
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->boardCharacters, y->boardCharacters);
  ASSERT_EQ(x->usedWords.size(), words.size());
  EXPECT_EQ(x->usedWords, y->usedWords);
}

// More words than fit: a seeded generation spends its budget in placement steps, never
// by the clock, so the same seed gives the same attempts and board on any machine and
// under any sanitizer. The pinned counts are this seed's history: a change to them is a
// change to every seeded board that uses up its budget.
TEST(BoardCreator, SeededGenerationStopsByItsStepBudget) {
  // The 32 words have far more letters than the 36 cells can hold, so no attempt places them all
  // and the budget is always used up.
  const auto overfull = [](int64_t budgetMs) { return Config(6, 6, kWords, kFilters, 42, budgetMs); };
  BoardConfig a = overfull(3), b = overfull(3), longer = overfull(6);
  BoardCreator::GenerationStats sa, sb, sl;
  const auto x = BoardCreator::Generate(a, &sa), y = BoardCreator::Generate(b, &sb);
  ASSERT_TRUE(BoardCreator::Generate(longer, &sl));
  ASSERT_TRUE(x && y);
  ASSERT_LT(x->usedWords.size(), kWords.size());
  EXPECT_EQ(x->boardCharacters, y->boardCharacters);
  EXPECT_EQ(sa.attempts, sb.attempts);
  EXPECT_EQ(sa.steps, sb.steps);
  // The check is made between attempts: the budget is reached by the last one only.
  EXPECT_GE(sa.steps, BoardCreator::StepBudget(3));
  // The last attempt may overshoot the budget by its own steps. Attempts differ in length, so the
  // limit allows four times the average.
  EXPECT_LT(sa.steps, BoardCreator::StepBudget(3) + sa.steps / sa.attempts * 4);
  // Twice the budget should give about twice the attempts; with 190 in the short run, the longer
  // one needs more than 285.
  EXPECT_GT(sl.attempts, sa.attempts * 3 / 2);
  EXPECT_EQ(sa.attempts, 190) << "pinned attempts of seed 42";
}

TEST(BoardCreator, StepBudgetScalesTheTimeBudgetAndSaturates) {
  EXPECT_EQ(BoardCreator::StepBudget(0), 0);
  EXPECT_EQ(BoardCreator::StepBudget(-5), 0);
  EXPECT_EQ(BoardCreator::StepBudget(2000), 2000 * BoardCreator::StepsPerMillisecond);
  // The largest input has to stop at the largest result, because an overflowing signed product is
  // undefined.
  EXPECT_EQ(BoardCreator::StepBudget(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
}

TEST(BoardCreator, OneByOneBoardWithOneLetterWord) {
  BoardConfig config = Config(1, 1, {u"q"});
  // An empty pool is an error as soon as one cell is free, so this works only because the word
  // covers the whole board.
  config.randomCharacters = u"";  // the fill has nothing to do
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->usedWords, std::vector<std::u16string>{u"q"});
  EXPECT_EQ(board->boardCharacters[0][0], u'q');
  const WordPlacement& p = *board->wordPlacements[0];
  EXPECT_EQ(p.startingPosition.row, 0);
  EXPECT_EQ(p.startingPosition.col, 0);
  // One letter reads the same in every direction, but a placement still needs a direction that is
  // not zero.
  EXPECT_TRUE(p.verticalDirection || p.horizontalDirection);
}

// Words that no attempt can place are set aside, so the remaining words end the attempts
// at once instead of after the whole budget.
TEST(BoardCreator, UnplaceableWordsDoNotUseUpTheBudget) {
  struct Case {
    const char* name;
    std::u16string word;
  };
  // Each word is impossible for its own reason on the 10 x 8 board: the first has 11 letters, and
  // the fourth contains the space that marks a free cell.
  const Case cases[] = {
      {"longer than both sizes", u"abcdefghijk"},
      {"holds a filter word backwards", u"parco"},  // "parc" is "crap" reversed
      {"holds a filter word", u"scrapy"},
      {"holds the blank", u"ice tea"},
      {"empty", u""},
  };
  for (const auto& c : cases) {
    BoardConfig config = Config(10, 8, {u"pear", c.word, u"plum"}, kFilters, 3, 2000);
    Log::Capture cap;
    const auto started = std::chrono::steady_clock::now();
    const auto board = BoardCreator::Generate(config);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(board) << c.name;
    // The two words are equally long, so this also shows that sorting keeps the requested order
    // among equals.
    EXPECT_EQ(board->usedWords, (std::vector<std::u16string>{u"pear", u"plum"})) << c.name;
    EXPECT_LT(ms, 1000) << c.name;  // well short of the 2000 ms budget
    // One warning in total, not one for each attempt.
    EXPECT_EQ(cap.Count(kEmptyWordWarning), c.word.empty() ? 1u : 0u) << c.name;
  }
}

TEST(BoardCreator, WordFittingOnlyOneWayIsPlacedThatWay) {
  // 2 x 6: a six-letter word fits only along a row.
  for (uint64_t seed = 0; seed < 50; ++seed) {
    BoardConfig config = Config(2, 6, {u"banana"}, {}, seed);
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->usedWords.size(), 1u);
    // Only the row direction is fixed; the word may still run left or right.
    EXPECT_EQ(board->wordPlacements[0]->verticalDirection, 0);
  }
}

TEST(BoardCreator, WordInsideAPlacedWordIsNeverPlacedThere) {
  for (uint64_t seed = 0; seed < 50; ++seed) {
    // The longer word goes first and fills the only row. The letters of bcd then already stand in
    // the middle of it, but a word lying wholly within another does not count as placed.
    BoardConfig config = Config(1, 5, {u"bcd", u"abcde"}, {}, seed, 5);
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"abcde"});
  }
}

TEST(BoardCreator, CrossingWordsShareOnlyMatchingLetters) {
  // Two long words on a small board must cross; the board check proves both still read.
  int crossed = 0;
  for (uint64_t seed = 0; seed < 200; ++seed) {
    BoardConfig config = Config(5, 5, {u"stone", u"tents", u"notes"}, {}, seed, 5);
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board);
    ExpectFinished(*board, config, "seed " + std::to_string(seed));
    // Counts how many placements use each cell; a count above 1 is a crossing.
    std::map<std::pair<int, int>, int> uses;
    for (const auto& p : board->wordPlacements)
      for (int i = 0; i < static_cast<int>(p->word.size()); ++i) ++uses[{p->CellAt(i).row, p->CellAt(i).col}];
    for (const auto& [cell, n] : uses) crossed += n > 1;
  }
  // Summed over all seeds, so a single board without a crossing is fine.
  EXPECT_GT(crossed, 0);
}

// After the budget, the board is the first attempt with the most words: replaying the
// attempts with the same generator finds it before any attempt that places more.
TEST(BoardCreator, KeepsTheFirstBestAttempt) {
  // Seven four-letter words need far more than 16 cells, and only the first and last share
  // letters, so the attempts run until the budget ends.
  const std::vector<std::u16string> words = {u"abcd", u"efgh", u"ijkl", u"mnop", u"qrst", u"uvwx", u"yzab"};
  for (uint64_t seed = 0; seed < 5; ++seed) {
    BoardConfig config = Config(4, 4, words, {}, seed, 10);
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board);
    ASSERT_LT(board->usedWords.size(), words.size());

    // The same seed gives the same draws, so the replay goes through the attempts in the order
    // Generate made them. It also relies on config.words having been sorted by that call.
    BoardRandom random(seed);
    bool found = false;
    // The limit ends the loop if the replay drifts away from the original, where it might
    // otherwise search forever.
    for (int attempt = 0; attempt < 1000000 && !found; ++attempt) {
      Board fresh;
      fresh.rowSize = fresh.columnSize = 4;
      fresh.boardCharacters.assign(4, std::vector<char16_t>(4, BoardCreator::BlankChar));
      BoardCreator::PlaceWordsOnBoard(config, random, fresh);
      // Until the match is found no attempt may hold more words, and the first one with an equal
      // count has to be the board that was kept.
      ASSERT_LE(fresh.usedWords.size(), board->usedWords.size()) << "an earlier attempt was better";
      if (fresh.usedWords.size() == board->usedWords.size()) {
        found = true;
        EXPECT_EQ(fresh.usedWords, board->usedWords);
        // Only placements are compared, because the replayed board has not been filled and its
        // free cells are still blank.
        for (size_t i = 0; i < fresh.wordPlacements.size(); ++i) {
          EXPECT_EQ(fresh.wordPlacements[i]->startingPosition.row, board->wordPlacements[i]->startingPosition.row);
          EXPECT_EQ(fresh.wordPlacements[i]->startingPosition.col, board->wordPlacements[i]->startingPosition.col);
          EXPECT_EQ(fresh.wordPlacements[i]->verticalDirection, board->wordPlacements[i]->verticalDirection);
          EXPECT_EQ(fresh.wordPlacements[i]->horizontalDirection, board->wordPlacements[i]->horizontalDirection);
        }
      }
    }
    EXPECT_TRUE(found);
  }
}

struct NoBoardCase {
  const char* name;
  BoardConfig config;
  // Null means that no particular message is expected.
  const char* error;
};

TEST(BoardCreator, YieldsNoBoard) {
  // The first cell takes the only letter, a, and the second would then complete aa, so the fill
  // has no letter left to try.
  BoardConfig poolExhausted = Config(1, 2, {}, {u"aa"});
  poolExhausted.randomCharacters = u"a";
  // The word covers two of the four cells, and the empty pool has nothing for the other two.
  BoardConfig emptyPool = Config(2, 2, {u"ab"});
  emptyPool.randomCharacters = u"";
  const NoBoardCase cases[] = {
      {"every pool letter completes a filter word", poolExhausted, kPoolError},
      {"empty pool with a free cell", emptyPool, kPoolError},
      {"budget used up before the first attempt", Config(5, 5, {u"pear"}, {}, 1, 0), nullptr},
      {"negative size", Config(-1, 5, {u"pear"}), "[WordSearch] The board size -1 x 5 is not valid."},
  };
  // Taken by value because Generate needs a configuration it can change and the table is const.
  for (auto c : cases) {
    Log::Capture cap;
    EXPECT_FALSE(BoardCreator::Generate(c.config)) << c.name;
    if (c.error) {
      EXPECT_TRUE(cap.Contains(c.error)) << c.name;
    }
  }
}

TEST(BoardCreator, FreeCellTakesAPoolLetterThatReadsNoFilterWord) {
  for (uint64_t seed = 0; seed < 100; ++seed) {
    BoardConfig config = Config(1, 2, {}, {u"aa", u"bb"}, seed);
    config.randomCharacters = u"ab";
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board);
    // With aa and bb both forbidden, only ab and ba are possible.
    EXPECT_NE(board->boardCharacters[0][0], board->boardCharacters[0][1]);
  }
}

TEST(BoardCreator, PlaceWordsOnBoardWarnsForEachEmptyWord) {
  // Calls the placing step directly, without Generate first setting unplaceable words aside, so
  // both empty words reach it and each one is reported.
  BoardConfig config = Config(5, 5, {u"", u"pear", u""});
  Board board;
  board.rowSize = board.columnSize = 5;
  board.boardCharacters.assign(5, std::vector<char16_t>(5, BoardCreator::BlankChar));
  BoardRandom random(1);
  Log::Capture cap;
  BoardCreator::PlaceWordsOnBoard(config, random, board);
  EXPECT_EQ(cap.Count(kEmptyWordWarning), 2u);
  EXPECT_EQ(board.usedWords, std::vector<std::u16string>{u"pear"});
}

TEST(BoardCreator, PlaceWordOnBoardRefusesALineThatReadsAFilterWord) {
  // "tac" reads "cat" backwards along every line it could take.
  BoardConfig config = Config(3, 3, {}, {u"cat"});
  Board board;
  board.rowSize = board.columnSize = 3;
  board.boardCharacters.assign(3, std::vector<char16_t>(3, BoardCreator::BlankChar));
  BoardRandom random(4);
  EXPECT_FALSE(BoardCreator::PlaceWordOnBoard(config, random, board, u"tac"));
  EXPECT_TRUE(board.usedWords.empty());
  for (const auto& row : board.boardCharacters)
    for (char16_t ch : row) EXPECT_EQ(ch, BoardCreator::BlankChar);  // every written letter taken back

  // A refused line leaves cells that held the right letter alone.
  board.boardCharacters[1][1] = u'a';
  EXPECT_FALSE(BoardCreator::PlaceWordOnBoard(config, random, board, u"tac"));
  EXPECT_EQ(board.boardCharacters[1][1], u'a');
}

TEST(BoardCreator, GetPossibleBoardIndicesListsBlankOrMatchingCellsRowByRow) {
  const std::vector<std::vector<char16_t>> grid = {{u'a', u' ', u'b'}, {u'b', u'a', u' '}};
  const auto cells = BoardCreator::GetPossibleBoardIndices(grid, u'a');
  // Cells with b are skipped, while blanks and cells already holding a are listed, because a word
  // may cross a letter it shares.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 1}, {1, 2}};
  ASSERT_EQ(cells.size(), expected.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].row, expected[i].first);
    EXPECT_EQ(cells[i].col, expected[i].second);
  }
}

TEST(BoardBench, ReportsEveryBoardItTimed) {
  BenchOptions options;
  options.boards = 40;
  options.words = kWords;
  options.filters = kFilters;
  options.seed = 5;
  const BenchResult r = RunBench(options);
  EXPECT_EQ(r.boards, 40);
  EXPECT_DOUBLE_EQ(r.all_placed_fraction, 1.0);
  // Every word was placed on every board, so the mean equals the eight words asked for on each.
  EXPECT_DOUBLE_EQ(r.mean_placed, 8.0);
  EXPECT_GT(r.median_us, 0);
  EXPECT_LE(r.median_us, r.p99_us);
  EXPECT_GT(r.boards_per_s, 0);

  // The longest words in the list have seven letters.
  options.minLen = 11;  // no word qualifies: empty boards, nothing asked, nothing missing
  const BenchResult none = RunBench(options);
  EXPECT_DOUBLE_EQ(none.mean_placed, 0.0);
  // Zero placed out of zero asked counts as complete, so the fraction stays 1 and there is no
  // division by zero.
  EXPECT_DOUBLE_EQ(none.all_placed_fraction, 1.0);
}
