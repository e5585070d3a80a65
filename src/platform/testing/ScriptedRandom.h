#pragma once
// Random numbers from a script: Range returns the next scripted integer (clamped into
// [low, high)), Value the next scripted float; an empty script gives low and 0. Every
// Range call is recorded.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/IRandom.h"

class ScriptedRandom : public IRandom {
 public:
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<std::pair<int, int>> rangeCalls;

  int Range(int low, int high) override {
    rangeCalls.emplace_back(low, high);
    if (high <= low) return low;
    if (ints.empty()) return low;
    int v = ints.front();
    ints.pop_front();
    return std::clamp(v, low, high - 1);
  }
  float Value() override {
    if (floats.empty()) return 0.0f;
    float v = floats.front();
    floats.pop_front();
    return std::clamp(v, 0.0f, 0.99999994f);
  }
};
