/*
 * Play only appends to a public list, so tests can check count and order.
 */
#pragma once
// Records every pattern played.
#include <vector>

#include "platform/IHaptics.h"

class TestHaptics : public IHaptics {
 public:
  std::vector<HapticPattern> played;
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
};
