#pragma once
// A weak reference to a node: it reads null once the node is destroyed, so tweens,
// waits and input routing never hold a dangling pointer.
#include <memory>

namespace ui {

class Node;

// Shared between a node and its handles; the node clears it when it dies.
struct NodeLife {
  Node* node = nullptr;
};

class NodeHandle {
 public:
  NodeHandle() = default;
  explicit NodeHandle(std::shared_ptr<NodeLife> life) : life_(std::move(life)) {}

  Node* Get() const { return life_ ? life_->node : nullptr; }
  Node* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { life_.reset(); }
  // Identity of the node it was made from, stable even after the node is gone.
  const void* Key() const { return life_.get(); }
  bool operator==(const NodeHandle& o) const { return life_ == o.life_; }
  bool Refers(const Node* n) const { return n != nullptr && Get() == n; }

 private:
  std::shared_ptr<NodeLife> life_;
};

}  // namespace ui
