/*
 * Pins down what BoardCreator::CheckForFilterWord answers for a single board cell, and how
 * FilterIndex searches text and is cached. Hand-written boards fix the named cases first; small
 * random boards then compare each cell's answer with a brute-force check from the test utilities.
 * Two helpers turn literals into the Board and BoardConfig that the check takes. The last tests
 * call FilterIndex directly, without a board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/BoardCreator.h"
#include "board/FilterIndex.h"
#include "board/BoardTestUtil.h"

namespace {

// The width comes from the first row alone, so rows must be equally long: a shorter later row
// would make columnSize promise cells that boardCharacters lacks. No rows give a 0 x 0 board.
Board FromRows(const std::vector<std::u16string>& rows) {
  Board b;
  b.rowSize = static_cast<int32_t>(rows.size());
  b.columnSize = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  for (const auto& r : rows) b.boardCharacters.emplace_back(r.begin(), r.end());
  return b;
}

BoardConfig WithFilters(std::vector<std::u16string> filters) {
  BoardConfig c;
  c.SetFilterWords(std::move(filters));
  return c;
}

}  // namespace

struct FilterCase {
  // Printed only when a case fails, so it may be free prose, unlike the parameter names that
  // become test names.
  const char* name;
  std::vector<std::u16string> rows;
  std::vector<std::u16string> filters;
  Position cell;
  bool expected;
};

// The answer concerns lines through the given cell, not the whole board: in "xcatx" cell 0 is
// false although "cat" stands beside it. In "xtacx" the word starts at column 3 and runs left to
// column 1, so cell 1 is its last letter and gives true. Row 3 of a one-row board must give false,
// not a read past the rows.
TEST(CheckForFilterWord, Cases) {
  const FilterCase cases[] = {
      {"forward row through the middle", {u"xcatx"}, {u"cat"}, {0, 2}, true},
      {"backward row", {u"xtacx"}, {u"cat"}, {0, 1}, true},
      {"cell outside the word", {u"xcatx"}, {u"cat"}, {0, 0}, false},
      {"vertical down", {u"c", u"a", u"t"}, {u"cat"}, {0, 0}, true},
      {"vertical up", {u"t", u"a", u"c"}, {u"cat"}, {1, 0}, true},
      {"diagonal down-right", {u"cxx", u"xax", u"xxt"}, {u"cat"}, {2, 2}, true},
      {"anti-diagonal up-right", {u"xxt", u"xax", u"cxx"}, {u"cat"}, {1, 1}, true},
      {"diagonal read backwards", {u"txx", u"xax", u"xxc"}, {u"cat"}, {0, 0}, true},
      {"line would leave the board", {u"ca"}, {u"cat"}, {0, 0}, false},
      {"blank cell never matches", {u"c a"}, {u"c a"}, {0, 1}, false},
      {"blank inside the line breaks it", {u"c t"}, {u"cat"}, {0, 0}, false},
      {"one-letter filter word", {u"xqx"}, {u"q"}, {0, 1}, true},
      {"repeated letter at its second offset", {u"xxaba"}, {u"aba"}, {0, 4}, true},
      {"letter at the word's end only", {u"dog"}, {u"dog"}, {0, 2}, true},
      {"second filter word matches", {u"pig"}, {u"cat", u"pig"}, {0, 1}, true},
      {"empty filter word ignored", {u"abc"}, {u""}, {0, 1}, false},
      {"no filter words", {u"abc"}, {}, {0, 1}, false},
      {"position off the board", {u"abc"}, {u"a"}, {3, 0}, false},
      {"case differs", {u"Cat"}, {u"cat"}, {0, 1}, false},
  };
  for (const auto& c : cases) {
    const Board b = FromRows(c.rows);
    EXPECT_EQ(BoardCreator::CheckForFilterWord(WithFilters(c.filters), b, c.cell), c.expected) << c.name;
  }
}

// The index must give exactly the answer of trying every filter word, offset and
// direction. Small alphabets with blanks make matches, near misses and edge lines common.
TEST(CheckForFilterWord, AgreesWithNaiveCheckOnRandomBoards) {
  // The fixed seed lets a failing round be repeated, and the message below names its round and
  // cell.
  std::mt19937 rng(12345);
  const std::u16string letters = u"abc ";
  int matches = 0, cells = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::u16string> filters;
    const int nf = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < nf; ++i) {
      std::u16string f;
      const int len = static_cast<int>(rng() % 6);  // 0..5, sometimes longer than the board
      // The blank is index 3 of letters and can be drawn only when the inner draw gives 4, so
      // about 1/8 * 1/4 = 1 letter in 32 is blank, against 1 in 4 on the board. Filter words thus
      // mostly stay matchable.
      for (int k = 0; k < len; ++k) f += letters[rng() % (rng() % 8 == 0 ? 4 : 3)];
      filters.push_back(f);
    }
    // A repeated filter word must not change any answer.
    if (rng() % 4 == 0) filters.push_back(filters.front());
    // WithFilters takes its list by value, so filters stays intact for the naive check.
    const BoardConfig config = WithFilters(filters);

    Board b;
    b.rowSize = 1 + static_cast<int32_t>(rng() % 6);
    b.columnSize = 1 + static_cast<int32_t>(rng() % 6);
    b.boardCharacters.assign(b.rowSize, std::vector<char16_t>(b.columnSize));
    for (auto& row : b.boardCharacters)
      for (auto& ch : row) ch = letters[rng() % 4];

    for (int r = 0; r < b.rowSize; ++r)
      for (int c = 0; c < b.columnSize; ++c) {
        const bool naive = boardtest::NaiveReadableThrough(b, filters, r, c);
        ASSERT_EQ(BoardCreator::CheckForFilterWord(config, b, {r, c}), naive)
            << "round " << round << " cell " << r << "," << c;
        matches += naive;
        ++cells;
      }
  }
  // Both answers must have been exercised in quantity.
  EXPECT_GT(matches, cells / 10);
  // Both bounds are strict: of 2000 cells, 201 to 1799 must match. Otherwise a check that answers
  // nearly always the same could agree with the naive one unnoticed.
  EXPECT_LT(matches, cells * 9 / 10);
}

// An empty filter word has to be ignored, since an empty string is found in every text. "cart"
// holds the letters of "cat" in order but not side by side.
TEST(FilterIndex, ContainsFilterWordForwardsOrBackwards) {
  const FilterIndex index({u"cat", u"x", u"d g", u""});
  EXPECT_TRUE(index.ContainsFilterWord(u"concatenate"));
  EXPECT_TRUE(index.ContainsFilterWord(u"stack"));    // "tac" reads "cat" backwards
  EXPECT_TRUE(index.ContainsFilterWord(u"box"));
  EXPECT_FALSE(index.ContainsFilterWord(u"cart"));
  EXPECT_FALSE(index.ContainsFilterWord(u"dog"));     // a filter word with a blank never reads
  EXPECT_FALSE(index.ContainsFilterWord(u""));
  EXPECT_FALSE(FilterIndex({}).ContainsFilterWord(u"cat"));
}

TEST(FilterIndex, CachedPerSharedListWhileItLives) {
  auto list = std::make_shared<const std::vector<std::u16string>>(std::vector<std::u16string>{u"cat"});
  const auto first = FilterIndex::For(list);
  EXPECT_EQ(FilterIndex::For(list), first);

  // Another list gets an index of its own.
  auto other = std::make_shared<const std::vector<std::u16string>>(std::vector<std::u16string>{u"dog"});
  const auto second = FilterIndex::For(other);
  // Both indexes are still held here, so different pointers really mean different objects and not
  // a reused address.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->ContainsFilterWord(u"dog"));
  EXPECT_FALSE(second->ContainsFilterWord(u"cat"));

  // A null list still yields an index that can be dereferenced, and it is empty.
  EXPECT_TRUE(FilterIndex::For(nullptr)->Empty());
}
