/*
 * Lays a board out as letter codes in one padded array, which Reset sizes and Load then fills
 * through Set.
 */
#include "board/FilterGrid.h"

#include <algorithm>

#include "board/FilterIndex.h"

void FilterGrid::Reset(const FilterIndex& index, int32_t rows, int32_t cols) {
  letterCodes_ = index.LetterCodes();
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  stride_ = cols + 2 * kMargin;
  steps_ = {1, stride_ + 1, stride_, stride_ - 1};
  // Margin cells keep code 0: 3 rows of 4 take 7 * 8 = 56 cells.
  codes_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(rows + 2 * kMargin), 0);
}

void FilterGrid::Load(const FilterIndex& index, const Board& board) {
  Reset(index, board.rowSize, board.columnSize);
  for (int32_t r = 0; r < board.rowSize; ++r)
    for (int32_t c = 0; c < board.columnSize; ++c)
      Set(r, c, board.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}
