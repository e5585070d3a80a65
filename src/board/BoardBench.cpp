/*
 * Times BoardCreator::Generate over a run of random puzzles and sums up speed and placement. Words
 * within the length limits form a pool, each board draws its words and seed from one random
 * stream, and the samples become the statistics at the end.
 */
#include "board/BoardBench.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "board/BoardCreator.h"
#include "board/BoardRandom.h"

BenchResult RunBench(const BenchOptions& options) {
  BenchResult result;
  std::vector<std::u16string> pool;
  for (const auto& w : options.words) {
    const auto len = static_cast<int>(w.size());
    if (len >= options.minLen && len <= options.maxLen) pool.push_back(w);
  }
  // Sorting lets unique remove duplicates and makes the draws for a given seed independent of the
  // input order.
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());

  const auto filters = std::make_shared<const std::vector<std::u16string>>(options.filters);
  BoardRandom random(options.seed ? *options.seed : BoardRandom::ClockSeed());
  // A negative count becomes 0, and a count above the pool size takes the whole pool.
  const size_t want = std::min(pool.size(), static_cast<size_t>(std::max(options.count, 0)));
  const int boards = std::max(options.boards, 0);

  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(boards));
  double placedSum = 0, total = 0;
  int allPlaced = 0;
  for (int b = 0; b < boards; ++b) {
    // A partial shuffle draws `want` distinct words.
    for (size_t i = 0; i < want; ++i)
      std::swap(pool[i], pool[i + static_cast<size_t>(random.Range(static_cast<int32_t>(pool.size() - i)))]);
    BoardConfig config;
    config.rowSize = options.rows;
    config.columnSize = options.cols;
    config.words.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(want));
    config.filterWords = filters;
    config.seed = random.Next();

    const auto t0 = std::chrono::steady_clock::now();
    const std::optional<Board> board = BoardCreator::Generate(config);
    const auto t1 = std::chrono::steady_clock::now();

    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    micros.push_back(us);
    total += us;
    // A failed generation counts as zero words placed, but its time stays in the samples.
    const size_t placed = board ? board->usedWords.size() : 0;
    placedSum += static_cast<double>(placed);
    allPlaced += (board && placed == want);
  }

  result.boards = boards;
  // Without samples the median below would index an empty vector.
  if (boards == 0) return result;
  std::sort(micros.begin(), micros.end());
  // Expects sorted samples. For q 0.99 and 50 samples, 49.5 truncates to index 49, the slowest;
  // the clamp keeps the index inside.
  auto quantile = [&micros](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * static_cast<double>(micros.size())))];
  };
  result.median_us = micros.size() % 2 ? micros[micros.size() / 2]
                                       : (micros[micros.size() / 2 - 1] + micros[micros.size() / 2]) / 2;
  result.p99_us = quantile(0.99);
  // The total covers generation alone, not the drawing of words.
  result.boards_per_s = total > 0 ? boards / (total / 1e6) : 0;
  result.mean_placed = placedSum / boards;
  result.all_placed_fraction = static_cast<double>(allPlaced) / boards;
  return result;
}
