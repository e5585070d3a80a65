#include "platform/local/LocalRandom.h"

#include <chrono>

namespace {
uint64_t FreshSeed() {
  std::random_device rd;
  const uint64_t entropy = (uint64_t(rd()) << 32) ^ rd();
  return entropy ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

LocalRandom::LocalRandom(std::optional<uint64_t> seed) : seed_(seed ? *seed : FreshSeed()), gen_(seed_) {}

int LocalRandom::Range(int low, int high) {
  if (high <= low) return low;
  // Drawn in 64 bits: high - low may not fit an int.
  std::uniform_int_distribution<int64_t> dist(low, int64_t(high) - 1);
  return static_cast<int>(dist(gen_));
}

float LocalRandom::Value() {
  // 24 random bits: every float of the form k / 2^24, never 1 (generate_canonical may
  // round up to 1 for float).
  return static_cast<float>(gen_() >> 40) * (1.0f / 16777216.0f);
}
