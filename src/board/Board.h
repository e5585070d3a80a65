#pragma once
// A generated puzzle. Never changed once handed to the controller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Position.h"
#include "board/WordPlacement.h"

struct Board {
  int32_t rowSize = 0;
  int32_t columnSize = 0;
  std::vector<std::u16string> usedWords;                 // placing order until the controller sorts it
  std::vector<std::vector<char16_t>> boardCharacters;    // rowSize rows of columnSize letters
  std::vector<std::shared_ptr<WordPlacement>> wordPlacements;  // one per used word, placing order

  Board() = default;

  // Own word list and letters; the placement list is new but refers to the same records.
  Board Copy() const;

  bool Contains(const Position& p) const {
    return p.row >= 0 && p.row < rowSize && p.col >= 0 && p.col < columnSize;
  }
};
