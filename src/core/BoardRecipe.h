#pragma once
// A board made again from its code: the same words chosen from the category's list by
// length groups, placed and filled by the seeded generator, and listed in the mode's
// order, all drawn from the seed alone (no recently played words, no clock).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "core/CatalogTypes.h"

struct BoardRecipe {
  const catalog::ModeInfo* mode = nullptr;
  const catalog::DifficultyInfo* difficulty = nullptr;
  const std::vector<std::u16string>* categoryWords = nullptr;  // the category's cleaned list
  std::shared_ptr<const std::vector<std::u16string>> filterWords;
  std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
  uint32_t seed = 0;
};

// The request to the board creator.
BoardConfig RecipeConfig(const BoardRecipe& recipe, int lengthChoiceDivider);
// Lists a finished board's words in the mode's order.
void SortRecipeWords(std::vector<std::u16string>& words, catalog::ModeInfo::SortType sortType, uint32_t seed);
// The whole board on the calling thread; none when the generator fails.
std::optional<Board> MakeRecipeBoard(const BoardRecipe& recipe, int lengthChoiceDivider);
