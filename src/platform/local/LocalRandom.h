#pragma once
// The platform generator on the desktop: a 64-bit Mersenne Twister, seeded from the
// system's entropy and the clock, or from a given seed for a repeatable run (--seed N).
#include <cstdint>
#include <optional>
#include <random>

#include "platform/IRandom.h"

class LocalRandom : public IRandom {
 public:
  explicit LocalRandom(std::optional<uint64_t> seed = std::nullopt);

  int Range(int low, int high) override;
  float Value() override;
  uint64_t Seed() const { return seed_; }  // for the log, so a run can be repeated

 private:
  uint64_t seed_;
  std::mt19937_64 gen_;
};
