#pragma once
// Where one word lies on a board: letter i sits at startingPosition + i * (vertical, horizontal).
#include <cstdint>
#include <string>
#include <utility>

#include "board/Position.h"

struct WordPlacement {
  std::u16string word;
  Position startingPosition;
  int32_t verticalDirection = 0;    // row step: -1 towards row 0, +1 towards the last row
  int32_t horizontalDirection = 0;  // column step: -1 towards column 0, +1 towards the last column

  WordPlacement() = default;
  WordPlacement(std::u16string word_, Position start, int32_t vertical, int32_t horizontal)
      : word(std::move(word_)), startingPosition(start), verticalDirection(vertical),
        horizontalDirection(horizontal) {}

  // The cell of letter i (the last letter for i = length - 1).
  Position CellAt(int32_t i) const {
    return {startingPosition.row + i * verticalDirection, startingPosition.col + i * horizontalDirection};
  }
  Position EndPosition() const {
    return CellAt(word.empty() ? 0 : static_cast<int32_t>(word.size()) - 1);
  }
};
