#pragma once
// The generator of one board generation: xoshiro256** seeded through splitmix64.
// Small state and a few cycles per draw; the generation makes thousands of draws.
#include <cstdint>

class BoardRandom {
 public:
  explicit BoardRandom(uint64_t seed);

  // A fresh seed from the clock, distinct for generations started in the same tick.
  static uint64_t ClockSeed();

  uint64_t Next();

  // Uniform in [0, n) for n > 0 (0 for n <= 0), without modulo bias.
  int32_t Range(int32_t n);

 private:
  uint64_t s_[4];
};
