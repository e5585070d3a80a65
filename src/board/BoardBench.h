#pragma once
// Times synchronous generations of random boards (used by `wordsearch-cli bench`).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BenchOptions {
  int rows = 10;
  int cols = 10;
  int count = 8;
  int minLen = 3;
  int maxLen = 6;
  int boards = 1000;
  std::vector<std::u16string> words;
  std::vector<std::u16string> filters;
  std::optional<uint64_t> seed;
};

struct BenchResult {
  int boards = 0;
  double boards_per_s = 0;
  double median_us = 0;
  double p99_us = 0;
  double mean_placed = 0;
  double all_placed_fraction = 0;
};

// Each board asks for `count` distinct words drawn at random from the words within
// minLen..maxLen (all of them if there are fewer) and is generated on this thread.
BenchResult RunBench(const BenchOptions& options);
