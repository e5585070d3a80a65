// A board made again from its code: word choice, generation and order from one seed.
#include "core/BoardRecipe.h"

#include <algorithm>

#include "board/BoardCreator.h"
#include "board/BoardRandom.h"
#include "core/WordChoice.h"

namespace {
// Separate streams for the three uses of the seed, so a change in one does not move
// the others.
constexpr uint64_t kWordsStream = 0x5745524453ull, kPlaceStream = 0x504C414345ull, kOrderStream = 0x4F52444552ull;

// Walks from the end, swapping a drawn element into the last open place. Range(n) has to give 0 to
// n - 1; a list of four draws from 4, 3 and 2. Lists of none or one draw nothing.
template <typename T>
void Shuffle(std::vector<T>& list, BoardRandom& random) {
  for (size_t n = list.size(); n > 1;) {
    const auto k = static_cast<size_t>(random.Range(static_cast<int32_t>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

bool ByLength(const std::u16string& a, const std::u16string& b) { return a.size() < b.size(); }
}  // namespace

// recipe.difficulty must be set, since it is followed without a test; missing categoryWords simply
// give no candidates.
BoardConfig RecipeConfig(const BoardRecipe& recipe, int lengthChoiceDivider) {
  BoardConfig config;
  const auto& d = *recipe.difficulty;
  std::vector<std::u16string> candidates;
  if (recipe.categoryWords)
    for (const auto& w : *recipe.categoryWords)
      if (static_cast<int>(w.size()) >= d.minWordLength && static_cast<int>(w.size()) <= d.maxWordLength)
        candidates.push_back(w);
  // Stable, so words of equal length keep their list order and the seed meets the same sequence
  // with any standard library.
  std::stable_sort(candidates.begin(), candidates.end(), ByLength);

  // One generator serves the choice and the shuffle after it, so an extra draw in the choice also
  // changes the final order.
  BoardRandom random(recipe.seed ^ (kWordsStream << 24));
  // A negative maxWords is raised to 0 first; converted directly, it would become a huge unsigned
  // count.
  auto chosen = ChooseBoardWords(
      std::move(candidates), static_cast<size_t>(std::max(0, d.maxWords)), lengthChoiceDivider,
      [&random](int n) { return random.Range(n); }, [&random](WordGroups& g) { Shuffle(g, random); });
  Shuffle(chosen, random);

  config.rowSize = d.boardRowSize;
  config.columnSize = d.boardColumnSize;
  config.words = std::move(chosen);
  config.filterWords = recipe.filterWords;
  config.randomCharacters = recipe.randomCharacters;
  config.seed = recipe.seed ^ (kPlaceStream << 24);
  return config;
}

void SortRecipeWords(std::vector<std::u16string>& words, catalog::ModeInfo::SortType sortType, uint32_t seed) {
  using SortType = catalog::ModeInfo::SortType;
  switch (sortType) {
    case SortType::Random: {
      BoardRandom random(seed ^ (kOrderStream << 24));
      Shuffle(words, random);
      break;
    }
    case SortType::Length: std::stable_sort(words.begin(), words.end(), ByLength); break;
    case SortType::Alphabetical:
    // Compares UTF-16 code units, not a language's alphabet. Unknown sort types end here too.
    default: std::sort(words.begin(), words.end()); break;
  }
}

std::optional<Board> MakeRecipeBoard(const BoardRecipe& recipe, int lengthChoiceDivider) {
  BoardConfig config = RecipeConfig(recipe, lengthChoiceDivider);
  auto board = BoardCreator::Generate(config);
  // Sorting follows generation, so the mode changes the listing but not the letters; without a
  // mode the generator's order stays.
  if (board && recipe.mode) SortRecipeWords(board->usedWords, recipe.mode->sortType, recipe.seed);
  return board;
}
