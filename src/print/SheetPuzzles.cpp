// The puzzles of a printed sheet.
#include "print/SheetPuzzles.h"

#include "board/BoardCode.h"
#include "core/BoardRecipe.h"
#include "core/LetterPool.h"
#include "core/OwnWordLists.h"
#include "core/WordSearchController.h"

// Makes r.count boards from consecutive seeds. A count of 0 or less gives an empty list with error
// untouched, so an empty list alone does not mean failure.
std::vector<SheetPuzzle> MakeSheetPuzzles(const WordSearchController& c, const SheetRequest& r, std::string& error) {
  std::vector<SheetPuzzle> out;
  const bool ownWords = r.categoryIndex < 0;
  const bool namedDifficulty = r.difficultyIndex >= 0;
  const auto& difficulty = namedDifficulty ? c.DifficultyInfos().at(static_cast<size_t>(r.difficultyIndex))
                                           : r.explicitDifficulty;
  const auto& mode = c.ModeInfos().at(static_cast<size_t>(r.modeIndex));
  const auto& words = ownWords ? r.words : c.WordsOf(c.CategoryInfos().at(static_cast<size_t>(r.categoryIndex)).categoryName);
  // Plain indexing is enough here, as at() has already checked the same index for the words.
  const std::string categoryName =
      ownWords ? r.wordsName : c.CategoryInfos()[static_cast<size_t>(r.categoryIndex)].categoryName;
  const uint32_t fingerprint = ownWords ? OwnWordList{r.wordsName, r.words}.Fingerprint() : 0;
  // Keeps seeds within what a board code can carry. With the 24 bits SheetRequest describes, seed
  // 0xFFFFFF is followed by 0.
  constexpr uint32_t seedMask = (1u << BoardCodeFields::kSeedBits) - 1;

  BoardRecipe recipe;
  // The recipe points at these objects rather than owning them, so they have to stay alive through
  // the loop.
  recipe.mode = &mode;
  recipe.difficulty = &difficulty;
  recipe.categoryWords = &words;
  recipe.filterWords = ownWords ? c.FilterWordsFor(r.language) : c.SharedFilterWords();
  recipe.randomCharacters = ownWords ? LetterPool(r.words) : c.RandomCharacters();
  for (int i = 0; i < r.count; ++i) {
    recipe.seed = (r.seed + static_cast<uint32_t>(i)) & seedMask;
    auto board = MakeRecipeBoard(recipe, WordSearchController::WordLengthChoiceDivider);
    // One failed board discards those already made: the caller gets the full count or nothing.
    if (!board || board->usedWords.empty()) {
      error = "no board could be made with seed " + std::to_string(recipe.seed) + " (too few words that fit?)";
      return {};
    }
    SheetPuzzle p;
    p.board = std::move(*board);
    p.language = ownWords ? r.language : c.WordsLanguage();
    p.detail = categoryName + "  ·  " + (namedDifficulty ? difficulty.difficultyName + "  ·  " : "") +
               std::to_string(difficulty.boardRowSize) + " × " + std::to_string(difficulty.boardColumnSize);
    // Catalog words get the controller's code, and own words one carrying the list's fingerprint.
    // An explicit difficulty matches neither branch, so its code stays empty.
    if (namedDifficulty && !ownWords) {
      p.code = c.BoardCodeFor(r.modeIndex, r.difficultyIndex, r.categoryIndex, recipe.seed).value_or("");
    } else if (namedDifficulty) {
      BoardCodeFields f;
      f.contentVersion = c.ContentVersion();
      f.mode = static_cast<uint32_t>(r.modeIndex);
      f.difficulty = static_cast<uint32_t>(r.difficultyIndex);
      f.ownList = true;
      f.listFingerprint = fingerprint;
      f.seed = recipe.seed;
      p.code = board_code::Encode(f).value_or("");
    }
    out.push_back(std::move(p));
  }
  return out;
}
