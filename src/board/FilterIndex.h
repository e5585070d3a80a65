#pragma once
// Answers "can some filter word now be read along a line through this cell?" without
// scanning every filter word. Built once per filter list and shared by the generations
// that use that list (the controller's list never changes after start-up).
//
// Every (filter word, offset) pair is filed under the cell's letter together with the
// neighbour letter the line needs next to the cell: the next letter for every offset
// but the last, the previous letter for the last. A cell then looks at its (up to) eight
// neighbours and verifies only the pairs filed under (its letter, that neighbour). The
// answer is the same as trying every filter word, offset and direction in turn.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"

class FilterIndex {
 public:
  using WordList = std::vector<std::u16string>;

  explicit FilterIndex(const WordList& filterWords);

  // The index for a shared list, built on first use and cached while the list lives.
  // A null or empty list gives an index that never matches.
  static std::shared_ptr<const FilterIndex> For(const std::shared_ptr<const WordList>& filterWords);

  // No filter word can ever be read (none, or all empty or holding the blank).
  bool Empty() const { return entries_.empty() && singleCount_ == 0; }

  // Some filter word lies, in one of the eight directions, on a line through p that is
  // wholly on the board. A blank cell, or a p outside the board, never matches.
  bool ReadableThrough(const Board& board, const Position& p) const;

  // Some filter word is part of word, read forwards or backwards: such a word can lie on
  // no board, since its own line would read the filter word.
  bool ContainsFilterWord(std::u16string_view word) const;

 private:
  struct Entry {
    uint32_t text;    // offset of the filter word in chars_
    uint32_t length;  // its length, at least 2
    uint32_t offset;  // index of the cell's letter in the word
  };
  struct Slot {
    uint64_t key = kEmptyKey;
    uint32_t nextBegin = 0, nextCount = 0;  // pairs whose next letter is the neighbour
    uint32_t prevBegin = 0, prevCount = 0;  // last-letter pairs whose previous letter is the neighbour
  };
  static constexpr uint64_t kEmptyKey = ~uint64_t{0};

  static uint64_t Key(char16_t letter, char16_t neighbour) {
    return (uint64_t{letter} << 16) | neighbour;
  }
  const Slot* Find(uint64_t key) const;

  template <typename Grid>
  bool Through(const Grid& grid, int64_t row, int64_t col) const;
  template <typename Grid>
  bool Verify(const Grid& grid, const Entry& e, int64_t row, int64_t col, int dr, int dc) const;

  std::u16string chars_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  uint64_t mask_ = 0;
  std::bitset<65536> single_;   // one-letter filter words
  std::bitset<65536> present_;  // letters of the longer filter words
  size_t singleCount_ = 0;
};
