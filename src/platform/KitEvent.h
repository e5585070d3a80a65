#pragma once
// An event of a platform kit with any number of listeners and typed arguments.
// A listener removed while the event runs is not called afterwards, so an adapter
// may unsubscribe (or be destroyed) from inside any handler.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename... Args>
class KitEvent {
 public:
  using Handle = int;

  Handle Add(std::function<void(Args...)> fn) {
    listeners_.push_back(std::make_shared<Listener>(Listener{++lastHandle_, std::move(fn), true}));
    return lastHandle_;
  }
  void Remove(Handle h) {
    for (auto& l : listeners_)
      if (l->handle == h) l->live = false;
    std::erase_if(listeners_, [h](const auto& l) { return l->handle == h; });
  }
  bool HasListeners() const { return !listeners_.empty(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy)
      if (l->live) l->fn(args...);
  }

 private:
  struct Listener {
    Handle handle;
    std::function<void(Args...)> fn;
    bool live;
  };
  std::vector<std::shared_ptr<Listener>> listeners_;
  Handle lastHandle_ = 0;
};
