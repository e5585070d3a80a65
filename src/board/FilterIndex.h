#pragma once
// Answers "can some filter word now be read along a line through this cell?" without
// scanning every filter word. Built once per filter list and shared by the generations
// that use that list (the controller's list never changes after start-up).
//
// Each filter word is filed both ways round, so only the four forward directions need
// looking at. Every (word, offset) pair is filed under three letters the line needs at and
// around the cell: the cell and the next two for the first offset, the previous two and the
// cell for the last, the previous, the cell and the next for the others (two letters for a
// two-letter word). A cell then verifies only the pairs filed under what actually stands
// around it; the answer is the same as trying every filter word, offset and direction.
//
// The creator's checks go first through a dense table of the three-letter runs of the
// filter words, over small letter codes (a FilterGrid beside the board): a cell whose
// runs are in no filter word, the usual case, costs a few loads and no hashing.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"

class FilterGrid;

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
  // The same answer, with grid holding board's letters as this index's codes.
  bool ReadableThrough(const Board& board, const FilterGrid& grid, const Position& p) const;

  // The small code of a letter: 0 for one in no filter word of two or more letters.
  // Codes may be shared when the filter words hold more letters than there are codes.
  uint8_t Code(char16_t letter) const { return codes_[letter]; }
  // Every UTF-16 unit's code.
  const uint8_t* LetterCodes() const { return codes_.data(); }

  // Some filter word is part of word, read forwards or backwards: such a word can lie on
  // no board, since its own line would read the filter word.
  bool ContainsFilterWord(std::u16string_view word) const;

 private:
  struct Entry {
    uint32_t text;    // offset of the (possibly reversed) filter word in chars_
    uint32_t length;  // its length, at least 2
    uint32_t offset;  // index of the cell's letter in the word
  };
  struct Slot {
    uint64_t key = kEmptyKey;
    uint32_t begin = 0, count = 0;
  };
  // Where the cell stands among the three key letters (in line order).
  enum Kind : uint64_t { kFirst = 1, kMiddle = 2, kLast = 3, kFirstOfTwo = 4, kLastOfTwo = 5 };
  static constexpr uint64_t kEmptyKey = 0;  // every real key carries a kind

  static uint64_t Key(Kind kind, char16_t a, char16_t b, char16_t c = 0) {
    return (uint64_t{kind} << 48) | (uint64_t{a} << 32) | (uint64_t{b} << 16) | c;
  }
  const Slot* Find(uint64_t key) const;

  template <typename Grid>
  bool Through(const Grid& grid, int64_t row, int64_t col) const;
  template <typename Grid>
  bool ThroughAlong(const Grid& grid, int64_t row, int64_t col, int dr, int dc) const;
  // The exact check of a cell some run of the grid says may be on a filter word.
  bool ThroughAlongRuns(const Board& board, const FilterGrid& grid, const Position& p) const;
  template <typename Grid>
  bool AnyVerifies(const Grid& grid, uint64_t key, int64_t row, int64_t col, int dr, int dc) const;
  // For two codes read in a row, the codes that may come next (or, for runs at a
  // word's end, before), one bit each: a run of three is one load and a shift.
  struct Next {
    uint32_t after = 0;        // a, b, then c anywhere in a filter word: bit c of (a, b)
    uint32_t afterStart = 0;   // the same, with a the word's first letter
    uint32_t beforeEnd = 0;    // c before a, b that end a filter word: bit c of (a, b)
  };
  // Codes fit in five bits (a mask of them in 32), which keeps the table of pairs at
  // 12 KB; a larger alphabet shares codes, which only sends more cells to the exact check.
  static constexpr size_t kCodeBits = 5;
  static constexpr size_t kCodes = size_t{1} << kCodeBits;
  const Next& NextOf(size_t a, size_t b) const { return next_[(a << kCodeBits) | b]; }
  static bool Has(uint32_t bits, size_t code) { return (bits >> code) & 1; }

  std::u16string chars_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  uint64_t mask_ = 0;
  std::bitset<65536> single_;   // one-letter filter words
  std::bitset<65536> present_;  // letters of the longer filter words
  std::bitset<65536> keyBits_;  // one bit per hashed key: most cells miss here, before probing
  std::vector<uint8_t> codes_;   // letter to code, for every UTF-16 unit
  std::vector<Next> next_;        // by two codes
  std::vector<uint32_t> pairs_;   // by a code: the codes that follow it in a two-letter word
  size_t singleCount_ = 0;
  bool hasTwoLetterWords_ = false;
};
