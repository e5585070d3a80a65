/*
 * Expands one 64-bit seed into four state words and draws numbers from them, so equal seeds and
 * equal calls give equal results. Range may use up more than one draw.
 */
#include "board/BoardRandom.h"

#include <atomic>
#include <chrono>

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

BoardRandom::BoardRandom(uint64_t seed) {
  // SplitMix advances seed on each pass, giving four different words. They cannot all be zero, a
  // state the generator would never leave.
  for (uint64_t& s : s_) s = SplitMix(seed);
}

uint64_t BoardRandom::ClockSeed() {
  static std::atomic<uint64_t> counter{0};
  uint64_t x = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // The counter separates seeds taken at the same clock reading.
  x ^= counter.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ull;
  return SplitMix(x);
}

uint64_t BoardRandom::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int32_t BoardRandom::Range(int32_t n) {
  if (n <= 0) return 0;
  // Lemire's multiply-and-reject on the high 32 bits.
  const uint32_t range = static_cast<uint32_t>(n);
  uint64_t m = (Next() >> 32) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // This is 2^32 modulo range. For n = 10 it is 6, so draws with a low half under 6 are
    // repeated, leaving each result equally many draws.
    const uint32_t threshold = static_cast<uint32_t>(-range) % range;
    while (low < threshold) {
      m = (Next() >> 32) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(m >> 32);
}
