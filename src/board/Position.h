#pragma once
// One cell of a board: row index into the row list, column index into that row.
#include <cstdint>

struct Position {
  int32_t row = 0;
  int32_t col = 0;

  Position() = default;
  Position(int32_t row_, int32_t col_) : row(row_), col(col_) {}
};
