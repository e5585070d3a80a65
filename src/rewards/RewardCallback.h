#pragma once
// A callback list: any number of listeners, called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class RewardCallback {
 public:
  using Handle = int;

  Handle Add(std::function<void(Args...)> fn) {
    listeners_.emplace_back(++lastHandle_, std::move(fn));
    return lastHandle_;
  }
  void Remove(Handle h) {
    std::erase_if(listeners_, [h](const auto& l) { return l.first == h; });
  }
  bool HasListeners() const { return !listeners_.empty(); }
  void Invoke(Args... args) const {
    // A listener may add or remove listeners while the list runs: iterate a copy.
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<Handle, std::function<void(Args...)>>> listeners_;
  Handle lastHandle_ = 0;
};
