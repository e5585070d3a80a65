#pragma once
// The puzzles of a printed sheet: boards made from seeds like boards from a code, each
// with its code when it has one, so a printed puzzle can be played on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "print/PuzzleSheet.h"

class WordSearchController;

struct SheetRequest {
  int modeIndex = 0;
  // A difficulty of the catalog, or (difficultyIndex < 0) explicitDifficulty: no code then.
  int difficultyIndex = 0;
  catalog::DifficultyInfo explicitDifficulty;
  // A category of the catalog, or (categoryIndex < 0) a word list given by the caller.
  int categoryIndex = 0;
  std::vector<std::u16string> words;
  std::string wordsName;
  std::string language = "en";  // of those words
  uint32_t seed = 0;  // puzzle i has seed + i, modulo 2^24
  int count = 1;
};

// Empty list and error set when a board cannot be made.
std::vector<SheetPuzzle> MakeSheetPuzzles(const WordSearchController& controller, const SheetRequest& request,
                                          std::string& error);
