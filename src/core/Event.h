#pragma once
// A parameterless notification with any number of listeners, raised in subscription order.
#include <functional>
#include <utility>
#include <vector>

class Event {
 public:
  using Handle = int;
  Handle Add(std::function<void()> fn) {
    listeners_.emplace_back(++lastHandle_, std::move(fn));
    return lastHandle_;
  }
  void Remove(Handle h) {
    std::erase_if(listeners_, [h](const auto& l) { return l.first == h; });
  }
  bool HasListeners() const { return !listeners_.empty(); }
  void Invoke() const {
    // A listener may subscribe or unsubscribe while the event runs: iterate a copy.
    auto copy = listeners_;
    for (auto& l : copy) l.second();
  }

 private:
  std::vector<std::pair<Handle, std::function<void()>>> listeners_;
  Handle lastHandle_ = 0;
};
