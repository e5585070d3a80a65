#pragma once
// A board's letters as the filter index's small letter codes, in one flat array with a
// margin of never-matching cells around it, so the filter check reads a cell's
// neighbours in every direction without a bounds test. The creator keeps it in step
// with the board it builds (every letter written or taken back goes through Set).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Board.h"

class FilterIndex;

class FilterGrid {
 public:
  // Two cells each side: the check looks at most two cells away from the one it checks.
  static constexpr int kMargin = 2;

  // Every cell blank, for a board of this size read against index.
  void Reset(const FilterIndex& index, int32_t rows, int32_t cols);
  // The letters of board.
  void Load(const FilterIndex& index, const Board& board);
  void Set(int32_t row, int32_t col, char16_t letter) {
    codes_[static_cast<size_t>((row + kMargin) * stride_ + col + kMargin)] = letterCodes_[letter];
  }

  const uint8_t* Cell(int32_t row, int32_t col) const {
    return codes_.data() + static_cast<ptrdiff_t>(row + kMargin) * stride_ + (col + kMargin);
  }
  // Flat steps of the four forward directions, in FilterIndex's order: right, down-right,
  // down, down-left.
  const std::array<ptrdiff_t, 4>& Steps() const { return steps_; }

 private:
  const uint8_t* letterCodes_ = nullptr;  // the index's, by UTF-16 unit
  ptrdiff_t stride_ = 0;
  std::array<ptrdiff_t, 4> steps_{};
  std::vector<uint8_t> codes_;
};
