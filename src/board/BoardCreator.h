#pragma once
// Turns a BoardConfig into a finished Board: hides the words in straight lines in any
// of the eight directions under a time budget, keeps the best attempt, then fills the
// free cells with random letters so that no filter word can be read anywhere.
// A seeded generation spends a step budget worth the time budget instead of reading the
// clock, so its board is the same on a fast machine, a slow one or under a sanitizer.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "board/BoardRandom.h"

class FilterIndex;

class BoardCreator {
 public:
  static constexpr char16_t BlankChar = u' ';

  // Raised and cleared by the controller only; the creator never reads it.
  static inline bool WaitBoardActive = false;

  struct Direction {
    int32_t row;
    int32_t col;
  };
  // The filter check's search order; placement draws from the list at random.
  static constexpr std::array<Direction, 8> Directions{
      {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

  using OnBoardCompleted = std::function<void(std::optional<Board>)>;

  // Placement steps (one start cell tried in one direction, or one word's search for its
  // start cells) that a seeded generation may spend per millisecond of its time budget.
  // Measured in a Release build (bench_board's BM_PlacementStepsPerMillisecond); change it
  // only on purpose, since it changes every seeded board that uses up its budget.
  static constexpr int64_t StepsPerMillisecond = 40000;
  // The step budget of a seeded generation with the given time budget.
  static int64_t StepBudget(int64_t algoTimeoutInMilliseconds);

  // What one generation spent, for benchmarks and tests.
  struct GenerationStats {
    int64_t attempts = 0;
    int64_t steps = 0;
  };

  // Starts one generation on its own thread and returns at once; onBoardCompleted is
  // called exactly once on the main thread (AsyncTask::PollAll) with the board or none.
  // The generation works on its own copy of the configuration.
  static void CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted);

  // One whole generation on the calling thread. Sorts boardConfig.words longest first.
  static std::optional<Board> Generate(BoardConfig& boardConfig, GenerationStats* stats = nullptr);

  // One attempt's placing pass over boardConfig.words, in list order.
  static void PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board);
  // Places word or leaves it out; true when placed.
  static bool PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                               const std::u16string& word);
  // Cells (row by row) that hold the blank or startingChar.
  static std::vector<Position> GetPossibleBoardIndices(const std::vector<std::vector<char16_t>>& boardCharacters,
                                                       char16_t startingChar);
  // Whether some filter word can now be read along a line through position.
  static bool CheckForFilterWord(const BoardConfig& boardConfig, const Board& board, const Position& position);

  // A word that no attempt can ever place: empty, longer than every line of the board,
  // holding the blank, or holding a filter word forwards or backwards.
  static bool CanNeverBePlaced(const BoardConfig& boardConfig, const std::u16string& word);

 private:
  struct Scratch;
  static bool NeverPlaceable(const BoardConfig& config, const FilterIndex& filter, const std::u16string& word);
  static bool PlaceWord(const FilterIndex& filter, BoardRandom& random, Board& board, const std::u16string& word,
                        Scratch& scratch);
  static bool Fill(const BoardConfig& config, const FilterIndex& filter, BoardRandom& random, Board& board,
                   Scratch& scratch);
  static void CollectStarts(const std::vector<std::vector<char16_t>>& boardCharacters, char16_t startingChar,
                            std::vector<Position>& out);
};
