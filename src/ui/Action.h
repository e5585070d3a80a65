#pragma once
// An action list: listeners invoked in the order they were added.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <typename... Args>
class ActionOf {
 public:
  using Listener = std::function<void(Args...)>;

  ActionOf() = default;
  // Copies carry the listeners but none of an invocation in progress.
  ActionOf(const ActionOf& o) {
    if (!o.clearPending_) listeners_ = o.listeners_;
    listeners_.insert(listeners_.end(), o.pending_.begin(), o.pending_.end());
  }
  ActionOf& operator=(const ActionOf& o) {
    if (this != &o) {
      ActionOf copy(o);
      if (depth_ > 0) {
        // Replacing the list from inside one of its own listeners: apply once the loop ends.
        clearPending_ = true;
        pending_ = std::move(copy.listeners_);
      } else {
        listeners_ = std::move(copy.listeners_);
      }
    }
    return *this;
  }

  void Add(Listener fn) {
    if (!fn) return;
    // Growing the vector while a listener runs would move the running function.
    if (depth_ > 0) pending_.push_back(std::move(fn));
    else listeners_.push_back(std::move(fn));
  }
  void operator+=(Listener fn) { Add(std::move(fn)); }
  void Clear() {
    if (depth_ > 0) {
      clearPending_ = true;
      pending_.clear();
    } else {
      listeners_.clear();
    }
  }
  bool Empty() const { return Count() == 0; }
  size_t Count() const { return (clearPending_ ? 0 : listeners_.size()) + pending_.size(); }

  // Listeners added during an invocation run from the next one; a Clear() during an
  // invocation skips the listeners not yet called.
  void Invoke(Args... args) const {
    ++depth_;
    for (size_t i = 0; i < listeners_.size() && !clearPending_; ++i) listeners_[i](args...);
    if (--depth_ == 0) {
      if (clearPending_) {
        listeners_.clear();
        clearPending_ = false;
      }
      if (!pending_.empty()) {
        for (auto& fn : pending_) listeners_.push_back(std::move(fn));
        pending_.clear();
      }
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  mutable std::vector<Listener> listeners_;
  mutable std::vector<Listener> pending_;
  mutable int depth_ = 0;
  mutable bool clearPending_ = false;
};

using Action = ActionOf<>;

}  // namespace ui
