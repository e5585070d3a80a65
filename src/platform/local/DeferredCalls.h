#pragma once
// Answers of a desktop service waiting for the next frame. Run delivers what was posted
// before it started; anything posted by those calls waits for the following Run, so an
// answer never arrives inside the call that asked for it.
#include <functional>
#include <utility>
#include <vector>

class DeferredCalls {
 public:
  void Post(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
  void Run() {
    auto batch = std::move(queue_);
    queue_.clear();
    for (auto& fn : batch) fn();
  }
  size_t Pending() const { return queue_.size(); }

 private:
  std::vector<std::function<void()>> queue_;
};
