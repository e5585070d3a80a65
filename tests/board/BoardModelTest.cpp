/*
 * Checks the board's plain data types: the cell arithmetic of WordPlacement, who owns what after
 * Board::Copy, and the starting values of BoardConfig and Board. Each test builds its own objects,
 * so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/BoardConfig.h"

TEST(BoardModel, PlacementCellsFollowTheDirection) {
  const WordPlacement up(u"hello", Position(4, 0), -1, +1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(up.CellAt(i).row, 4 - i);
    EXPECT_EQ(up.CellAt(i).col, i);
  }
  EXPECT_EQ(up.EndPosition().row, 0);
  EXPECT_EQ(up.EndPosition().col, 4);

  // A one-letter word ends where it starts, whatever its direction: the step is taken length - 1 =
  // 0 times, so column 3 does not become 2.
  const WordPlacement single(u"a", Position(2, 3), 0, -1);
  EXPECT_EQ(single.EndPosition().row, 2);
  EXPECT_EQ(single.EndPosition().col, 3);
}

TEST(BoardModel, CopyOwnsLettersAndWordsButSharesPlacements) {
  Board source;
  source.rowSize = 2;
  source.columnSize = 3;
  source.boardCharacters = {{u'a', u'b', u'c'}, {u'd', u'e', u'f'}};
  source.usedWords = {u"abc"};
  source.wordPlacements.push_back(std::make_shared<WordPlacement>(u"abc", Position(0, 0), 0, 1));

  Board copy = source.Copy();
  copy.boardCharacters[1][2] = u'z';
  copy.usedWords[0] = u"xyz";

  EXPECT_EQ(source.boardCharacters[1][2], u'f');
  EXPECT_EQ(source.usedWords[0], u"abc");
  EXPECT_EQ(copy.rowSize, 2);
  EXPECT_EQ(copy.columnSize, 3);
  ASSERT_EQ(copy.wordPlacements.size(), 1u);
  // Compares addresses: both boards point to one placement object, so a change made through either
  // shows in both. Clearing the copy's list drops only the copy's own pointers.
  EXPECT_EQ(copy.wordPlacements[0].get(), source.wordPlacements[0].get());
  copy.wordPlacements.clear();
  EXPECT_EQ(source.wordPlacements.size(), 1u);
}

TEST(BoardModel, NewConfigurationDefaults) {
  const BoardConfig config;
  EXPECT_EQ(config.rowSize, 0);
  EXPECT_EQ(config.columnSize, 0);
  EXPECT_TRUE(config.words.empty());
  EXPECT_TRUE(config.FilterWordList().empty());
  EXPECT_EQ(config.randomCharacters, u"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(config.algoTimeoutInMilliseconds, 2000);
  EXPECT_FALSE(config.seed.has_value());

  const Board empty;
  EXPECT_EQ(empty.rowSize, 0);
  EXPECT_TRUE(empty.boardCharacters.empty() && empty.usedWords.empty() && empty.wordPlacements.empty());
}
