#pragma once
// Base of everything attached to a node: graphics, controls, layout, animation.
#include <memory>

namespace ui {

class Node;
class NodeRemap;
class TextMeasurer;
struct PointerEvent;

// Which pointer events a component takes; the router delivers each kind to the nearest
// node (from the one hit upwards) that has a component taking it.
namespace pointer {
enum Kind : unsigned {
  kDown = 1u << 0,
  kUp = 1u << 1,
  kClick = 1u << 2,
  kDrag = 1u << 3,  // begin drag, drag, end drag
  kHover = 1u << 4, // enter, exit
  kScroll = 1u << 5,  // mouse wheel
};
}  // namespace pointer

struct LayoutContext {
  TextMeasurer& measurer;
};

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled(o.enabled), hooks_(o.hooks_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The node this component is attached to (always set once attached).
  Node& GetNode() const { return *node_; }
  Node* NodePtr() const { return node_; }

  // A disabled component is neither updated, drawn, hit nor given events.
  bool enabled = true;

  // A copy for Node::Clone, not yet attached.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Fixes up a fresh copy once its whole subtree is cloned: handles into the original
  // subtree are pointed at the copies, and action listeners are dropped (they were attached
  // by code that knows only the original).
  virtual void OnCloned(const NodeRemap&) {}

  virtual void OnAttach() {}
  // The node became active (or inactive) in the hierarchy; also called on attach to an
  // active node.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // Frame hooks, called only when asked for with WantHooks.
  virtual void Update(float /*dt*/) {}
  // Children first: sizes that follow content.
  virtual void LayoutSize(LayoutContext&) {}
  // Parents first: positions of children.
  virtual void LayoutPosition(LayoutContext&) {}

  virtual unsigned PointerKinds() const { return 0; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}

  enum Hook : unsigned { kUpdate = 1u << 0, kLayoutSize = 1u << 1, kLayoutPosition = 1u << 2 };
  unsigned Hooks() const { return hooks_; }

 protected:
  void WantHooks(unsigned hooks) { hooks_ |= hooks; }

 private:
  friend class Node;
  Node* node_ = nullptr;
  unsigned hooks_ = 0;
};

// Implements Clone by copy construction for a component class D derived from Base.
template <typename D, typename Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<D>(static_cast<const D&>(*this));
  }
};

}  // namespace ui
