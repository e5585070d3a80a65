/*
 * Holds completions in pending_ until the test calls Update, which sets initialised before running
 * them in order; activations logged while initialised is false are not counted.
 */
#pragma once
// Analytics for tests: Initialise completes on the next Update (or at once with
// completeImmediately); activations are counted.
#include <functional>
#include <vector>

#include "platform/IAnalytics.h"

class TestAnalytics : public IAnalytics {
 public:
  bool initialised = false;
  bool completeImmediately = false;
  int initialiseCalls = 0;
  int activations = 0;

  bool IsInitialised() const override { return initialised; }
  void Initialise(std::function<void()> completion) override {
    ++initialiseCalls;
    if (completeImmediately) {
      initialised = true;
      if (completion) completion();
      return;
    }
    pending_.push_back(std::move(completion));
  }
  void LogAppActivation() override {
    if (initialised) ++activations;
  }
  void Update() {
    // The queue is emptied before the callbacks run, so a completion queued from inside one waits
    // for the next Update.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& cb : batch) {
      initialised = true;
      if (cb) cb();
    }
  }

 private:
  std::vector<std::function<void()>> pending_;
};
