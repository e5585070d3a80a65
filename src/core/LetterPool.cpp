#include "core/LetterPool.h"

#include <cmath>
#include <map>

namespace {
// Large enough that a letter used one time in a hundred is drawn about so often.
constexpr double kPoolSize = 300.0;
}  // namespace

std::u16string LetterPool(const std::vector<std::u16string>& words) {
  std::map<char16_t, size_t> counts;
  size_t total = 0;
  for (const auto& w : words)
    for (char16_t c : w) {
      ++counts[c];
      ++total;
    }
  std::u16string pool;
  for (const auto& [letter, n] : counts) {
    const auto share = static_cast<size_t>(std::lround(kPoolSize * static_cast<double>(n) / static_cast<double>(total)));
    pool.append(std::max<size_t>(1, share), letter);
  }
  return pool;
}
