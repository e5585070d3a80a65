#pragma once
// List helpers shared by the rules: an in-place shuffle with one shared generator.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Utf.h"

namespace ListExtensions {

// The shared generator, seeded from the clock on first use (or by Seed for repeatable runs).
std::mt19937_64& SharedGenerator();
void Seed(uint64_t seed);

// Fisher-Yates from the back: while n > 1, draw k in [0, n), decrease n, swap k and n.
template <typename T>
void Shuffle(std::vector<T>& list) {
  auto& gen = SharedGenerator();
  size_t n = list.size();
  while (n > 1) {
    std::uniform_int_distribution<size_t> dist(0, n - 1);
    size_t k = dist(gen);
    --n;
    std::swap(list[k], list[n]);
  }
}

inline std::string ToLogText(const std::string& s) { return s; }
inline std::string ToLogText(const std::u16string& s) { return utf::ToUtf8(s); }
template <typename T>
std::string ToLogText(const T& v) { return fmt::format("{}", v); }

// One log line per element: a blank followed by the element's text.
template <typename T>
void DebugLog(const std::vector<T>& list) {
  for (const auto& e : list) Log::Info(" " + ToLogText(e));
}

}  // namespace ListExtensions
