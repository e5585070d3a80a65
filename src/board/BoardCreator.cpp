/*
 * Builds a board in two phases: whole placing attempts from a blank grid until every placeable
 * word is in or the budget is spent, then a random fill of the best attempt's free cells. Both
 * phases write each letter to the board and to the filter grid together, because the filter check
 * reads both and they must agree. One random generator runs through placing and filling, so for a
 * seeded board the number and order of draws are part of the result. The public single-step
 * functions load a grid of their own from the board they are handed.
 */
#include "board/BoardCreator.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "board/AsyncTask.h"
#include "board/FilterGrid.h"
#include "board/FilterIndex.h"
#include "platform/Log.h"

namespace {
constexpr const char* kEmptyWordWarning = "[WordSearch] One of the words what an empty string.";
constexpr const char* kPoolError =
    "[WordSearch] A random character could not be placed because all letters in the randomCharacters "
    "list create a word in filterWords.";

// Reuses the row buffers of an earlier attempt. The sizes must not be negative: the cast to size_t
// would turn -1 into a huge row count.
void ResetBoard(Board& board, int32_t rows, int32_t cols) {
  board.rowSize = rows;
  board.columnSize = cols;
  board.usedWords.clear();
  board.wordPlacements.clear();
  board.boardCharacters.resize(static_cast<size_t>(rows));
  for (auto& row : board.boardCharacters) row.assign(static_cast<size_t>(cols), BoardCreator::BlankChar);
}
}  // namespace

// Buffers reused across the words and attempts of one generation.
struct BoardCreator::Scratch {
  std::vector<Position> candidates;
  std::vector<Position> written;
  std::u16string pool;
  FilterGrid grid;  // the board being built, as the filter check reads it
  // Runs on across the attempts without a reset, since the budget covers the whole generation.
  int64_t steps = 0;
};

int64_t BoardCreator::StepBudget(int64_t algoTimeoutInMilliseconds) {
  if (algoTimeoutInMilliseconds <= 0) return 0;
  // Dividing the limit first avoids a signed overflow in the product. The default 2000 ms gives
  // 80,000,000 steps; a time too long to multiply gets the largest value instead.
  if (algoTimeoutInMilliseconds > std::numeric_limits<int64_t>::max() / StepsPerMillisecond)
    return std::numeric_limits<int64_t>::max();
  return algoTimeoutInMilliseconds * StepsPerMillisecond;
}

void BoardCreator::CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
  AsyncTask::Start<BoardConfig, std::optional<Board>>(
      std::move(boardConfig), [](BoardConfig config) { return Generate(config); },
      [done = std::move(onBoardCompleted)](std::optional<Board> board) {
        if (done) done(std::move(board));
      });
}

bool BoardCreator::NeverPlaceable(const BoardConfig& config, const FilterIndex& filter, const std::u16string& word) {
  if (word.empty() || config.rowSize <= 0 || config.columnSize <= 0) return true;
  // The longer side is the longest line, since a diagonal is no longer than the shorter side. On a
  // 4 x 7 board an 8-letter word is out, while a 7-letter word can still lie along a row.
  if (word.size() > static_cast<size_t>(std::max(config.rowSize, config.columnSize))) return true;
  // A blank letter would be filled over, and the placement would no longer spell the word.
  if (word.find(BlankChar) != std::u16string::npos) return true;
  return filter.ContainsFilterWord(word);
}

bool BoardCreator::CanNeverBePlaced(const BoardConfig& boardConfig, const std::u16string& word) {
  // The temporary shared pointer lives until the call returns, which keeps the index alive for it.
  return NeverPlaceable(boardConfig, *FilterIndex::For(boardConfig.filterWords), word);
}

std::optional<Board> BoardCreator::Generate(BoardConfig& boardConfig, GenerationStats* stats) {
  if (boardConfig.rowSize < 0 || boardConfig.columnSize < 0) {
    Log::Error("[WordSearch] The board size {} x {} is not valid.", boardConfig.rowSize, boardConfig.columnSize);
    return std::nullopt;
  }
  // Long words have the fewest lines that can hold them, so they go in while the grid is emptiest.
  // The sort is stable so that words of equal length keep their list order and a seeded board
  // stays repeatable.
  std::stable_sort(boardConfig.words.begin(), boardConfig.words.end(),
                   [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });

  // Held to the end of the generation: the scratch grid points into the index's letter codes, and
  // the index cache may drop its own reference meanwhile.
  const std::shared_ptr<const FilterIndex> filterHolder = FilterIndex::For(boardConfig.filterWords);
  const FilterIndex& filter = *filterHolder;

  // Words no attempt can place are set aside once, so the attempts are not spent on them
  // and "every word placed" can still end the loop early.
  std::vector<const std::u16string*> placeable;
  // These are pointers into boardConfig.words, so that list must not be changed or sorted again
  // below.
  placeable.reserve(boardConfig.words.size());
  for (const auto& word : boardConfig.words) {
    if (word.empty()) {
      Log::Warning(kEmptyWordWarning);
      continue;
    }
    if (!NeverPlaceable(boardConfig, filter, word)) placeable.push_back(&word);
  }

  BoardRandom random(boardConfig.seed ? *boardConfig.seed : BoardRandom::ClockSeed());
  const bool bySteps = boardConfig.seed.has_value();
  const int64_t stepBudget = StepBudget(boardConfig.algoTimeoutInMilliseconds);
  const auto started = std::chrono::steady_clock::now();
  Scratch scratch;
  Board best, fresh;
  bool haveBest = false;
  int64_t attempts = 0;
  while (true) {
    if (bySteps) {
      // Tested only between attempts, so the last attempt runs to its end and may overshoot. A
      // budget of 0 stops before the first attempt, and the result is no board.
      if (scratch.steps >= stepBudget) break;
    } else {
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
      if (elapsed >= boardConfig.algoTimeoutInMilliseconds) break;
    }
    ++attempts;

    ResetBoard(fresh, boardConfig.rowSize, boardConfig.columnSize);
    scratch.grid.Reset(filter, boardConfig.rowSize, boardConfig.columnSize);
    for (const std::u16string* word : placeable) PlaceWord(filter, random, fresh, *word, scratch);

    if (haveBest && best.usedWords.size() >= fresh.usedWords.size()) continue;
    // Only a strictly better attempt gets here. The swap also hands the old best's buffers to the
    // next attempt, which resets them.
    std::swap(best, fresh);
    haveBest = true;
    // With no placeable words this is 0 == 0 after the first attempt, and the board becomes fill
    // letters only.
    if (best.usedWords.size() == placeable.size()) break;
  }
  if (stats) *stats = {attempts, scratch.steps};
  if (!haveBest) return std::nullopt;
  if (!Fill(boardConfig, filter, random, best, scratch)) return std::nullopt;
  return best;
}

bool BoardCreator::Fill(const BoardConfig& config, const FilterIndex& filter, BoardRandom& random, Board& board,
                        Scratch& scratch) {
  // The grid still describes the last attempt, which need not be the best one.
  scratch.grid.Load(filter, board);
  for (int32_t r = 0; r < board.rowSize; ++r) {
    auto& row = board.boardCharacters[static_cast<size_t>(r)];
    for (int32_t c = 0; c < board.columnSize; ++c) {
      char16_t& cell = row[static_cast<size_t>(c)];
      if (cell != BlankChar) continue;
      // A letter refused in one cell may fit the next, so each cell starts with the full pool.
      // Repeats act as weights: "aab" draws an a two times in three.
      scratch.pool.assign(config.randomCharacters);
      while (true) {
        if (scratch.pool.empty()) {
          Log::Error(kPoolError);
          return false;
        }
        const auto k = static_cast<size_t>(random.Range(static_cast<int32_t>(scratch.pool.size())));
        cell = scratch.pool[k];
        scratch.grid.Set(r, c, cell);
        if (!filter.ReadableThrough(board, scratch.grid, {r, c})) break;
        scratch.pool.erase(k, 1);
      }
    }
  }
  return true;
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board) {
  const auto filter = FilterIndex::For(boardConfig.filterWords);
  Scratch scratch;
  scratch.grid.Load(*filter, board);
  for (const auto& word : boardConfig.words) {
    if (word.empty()) {
      Log::Warning(kEmptyWordWarning);
      continue;
    }
    PlaceWord(*filter, random, board, word, scratch);
  }
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                                    const std::u16string& word) {
  const auto filter = FilterIndex::For(boardConfig.filterWords);
  Scratch scratch;
  scratch.grid.Load(*filter, board);
  return PlaceWord(*filter, random, board, word, scratch);
}

bool BoardCreator::PlaceWord(const FilterIndex& filter, BoardRandom& random, Board& board, const std::u16string& word,
                             Scratch& scratch) {
  // An empty word has no first letter to search for. The public single-step functions come here
  // without the NeverPlaceable check, so the test is needed here too.
  if (word.empty() || word.find(BlankChar) != std::u16string::npos) return false;
  const int64_t last = static_cast<int64_t>(word.size()) - 1;
  auto& grid = board.boardCharacters;
  auto at = [&grid](int64_t r, int64_t c) -> char16_t& {
    return grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
  };

  auto& candidates = scratch.candidates;
  // Each start is drawn at most once and tried in at most eight directions, so the search ends: a
  // word on a blank 10 x 10 board costs at most 1 + 100 * 8 = 801 steps.
  CollectStarts(grid, word[0], candidates);
  ++scratch.steps;

  while (!candidates.empty()) {
    // Taking the drawn entry out by swapping in the last keeps every draw uniform.
    const auto k = static_cast<size_t>(random.Range(static_cast<int32_t>(candidates.size())));
    const Position start = candidates[k];
    candidates[k] = candidates.back();
    candidates.pop_back();

    std::array<Direction, 8> directions = Directions;
    size_t left = directions.size();
    while (left > 0) {
      const auto j = static_cast<size_t>(random.Range(static_cast<int32_t>(left)));
      const Direction d = directions[j];
      // The last untried direction moves into the drawn slot. With 8 left and j = 2, slot 2 takes
      // entry 7 and 7 remain.
      directions[j] = directions[--left];
      ++scratch.steps;

      const int64_t endRow = start.row + last * d.row, endCol = start.col + last * d.col;
      // On a straight line both ends inside means every cell is inside. Five letters leftwards
      // from column 2 end at 2 - 4 = -2 and are refused.
      if (endRow < 0 || endRow >= board.rowSize || endCol < 0 || endCol >= board.columnSize) continue;

      bool fits = true, anyBlank = false;
      for (int64_t i = 0; i <= last && fits; ++i) {
        const char16_t ch = at(start.row + i * d.row, start.col + i * d.col);
        if (ch == BlankChar)
          anyBlank = true;
        else if (ch != word[static_cast<size_t>(i)])
          fits = false;
      }
      // A line made wholly of letters already there would add nothing to find.
      if (!fits || !anyBlank) continue;

      auto& written = scratch.written;
      written.clear();
      for (int64_t i = 0; i <= last; ++i) {
        const auto r = static_cast<int32_t>(start.row + i * d.row), c = static_cast<int32_t>(start.col + i * d.col);
        char16_t& cell = at(r, c);
        if (cell == BlankChar) {
          cell = word[static_cast<size_t>(i)];
          scratch.grid.Set(r, c, cell);
          // Only cells that were blank are noted, so taking the word back leaves the letters it
          // shares with earlier words.
          written.emplace_back(r, c);
        }
      }
      bool readsFilter = false;
      // A filter word that this placement newly makes readable must run through one of its cells,
      // so the rest of the board needs no check. The whole word has to be written first, or a run
      // completed by a later letter would be missed.
      for (int64_t i = 0; i <= last && !readsFilter; ++i)
        readsFilter = filter.ReadableThrough(
            board, scratch.grid, {static_cast<int32_t>(start.row + i * d.row), static_cast<int32_t>(start.col + i * d.col)});
      if (readsFilter) {
        for (const Position& p : written) {
          at(p.row, p.col) = BlankChar;
          scratch.grid.Set(p.row, p.col, BlankChar);
        }
        continue;
      }
      // Both lists grow together, so entry i of one belongs to entry i of the other.
      board.wordPlacements.push_back(std::make_shared<WordPlacement>(word, start, d.row, d.col));
      board.usedWords.push_back(word);
      return true;
    }
  }
  return false;
}

void BoardCreator::CollectStarts(const std::vector<std::vector<char16_t>>& boardCharacters, char16_t startingChar,
                                 std::vector<Position>& out) {
  size_t cells = 0;
  for (const auto& row : boardCharacters) cells += row.size();
  out.resize(cells);
  // Written for every cell and kept only where it qualifies: no branch on random letters.
  size_t kept = 0;
  for (size_t r = 0; r < boardCharacters.size(); ++r) {
    const char16_t* letters = boardCharacters[r].data();
    const size_t n = boardCharacters[r].size();
    for (size_t c = 0; c < n; ++c) {
      // A cell that does not qualify is overwritten by the next one. For the row "a", blank, "b"
      // and start letter a, kept goes 1, 2, 2 and the final resize drops the b.
      out[kept] = Position(static_cast<int32_t>(r), static_cast<int32_t>(c));
      kept += (letters[c] == BlankChar) | (letters[c] == startingChar);
    }
  }
  out.resize(kept);
}

std::vector<Position> BoardCreator::GetPossibleBoardIndices(const std::vector<std::vector<char16_t>>& boardCharacters,
                                                            char16_t startingChar) {
  std::vector<Position> cells;
  CollectStarts(boardCharacters, startingChar, cells);
  return cells;
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& boardConfig, const Board& board, const Position& position) {
  const auto filter = FilterIndex::For(boardConfig.filterWords);
  FilterGrid grid;
  grid.Load(*filter, board);
  return filter->ReadableThrough(board, grid, position);
}
