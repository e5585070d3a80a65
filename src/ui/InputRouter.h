#pragma once
// Routes one pointer (mouse or first finger), in reference pixels, to the view tree.
//
// The pointer hits the topmost active node whose Image or Text is a raycast target
// (children above parents, later siblings above earlier ones); a canvas group that does
// not block raycasts lets it through, a clipping node hides what lies outside it, and a
// hit inside a non-interactable group is swallowed. Each kind of event goes to the
// nearest node from the hit upwards that takes it: down and up to the pressed node, a
// click when the pointer goes up over the node that took the press with no drag in
// between, and drags, once the pointer has moved the drag threshold, to the nearest node
// that takes drags (so a scroll view scrolls when a button inside it is dragged; the
// button then gets its up at once and no click).
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "ui/PointerEvent.h"

namespace ui {

class Component;
class Node;

class InputRouter {
 public:
  explicit InputRouter(Node& root) : root_(&root) {}

  // Pixels the pointer must travel from the press before a drag begins.
  void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  int DragThreshold() const { return dragThreshold_; }

  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);
  // Ends a press without a click (the window lost the pointer).
  void Cancel();
  // Mouse wheel over p; positive y scrolls towards the top of the content.
  void Wheel(Vec2 p, Vec2 steps);

  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return dragging_; }

  // The node the pointer would hit at p, or null.
  Node* HitTest(Vec2 p) const;

 private:
  // Nearest node from `from` upwards with an enabled component taking `kind`.
  static Node* HandlerFor(Node* from, unsigned kind);
  static void Send(Node* n, unsigned kind, const PointerEvent& e, void (*call)(Component&, const PointerEvent&));
  Node* Hit(Vec2 p) const;
  void UpdateHover(Vec2 p, Node* hit);
  // The hit node, or null when it lies in a non-interactable group.
  Node* Target(Vec2 p) const;

  Node* root_;
  int dragThreshold_ = 10;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool upSent_ = false;
  Vec2 pressPos_;
  Vec2 lastPos_;
  NodeHandle down_;
  NodeHandle click_;
  NodeHandle drag_;
  NodeHandle hover_;
};

}  // namespace ui
