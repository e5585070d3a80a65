#pragma once
// The range every coin and hint balance stays in: 0 to the largest 32-bit integer. Sums
// are taken wide and clamped, so no payment or counter can wrap to a negative balance.
#include <cstdint>
#include <limits>

namespace balance {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr int32_t Clamp(int64_t value) { return value < 0 ? 0 : value > kMax ? kMax : static_cast<int32_t>(value); }
constexpr int32_t Sum(int64_t a, int64_t b) { return Clamp(a + b); }

// A counter's running total: wide, then held inside the 32-bit range either way.
constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t v = static_cast<int64_t>(a) + b;
  return v < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
         : v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(v);
}

}  // namespace balance
