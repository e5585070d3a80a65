#pragma once
// Keyboard focus over the controls the pointer can reach: Tab and Shift+Tab step through
// the buttons, toggles and drop-downs of whatever is on top (a popup's, else the screen's),
// in reading order; Enter presses the focused one as a tap would. The ring is drawn over
// the tree around the focused control, and goes when the pointer is used.
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

#include <vector>

namespace ui {

class Canvas;
class InputRouter;
class Node;

class FocusRing {
 public:
  static constexpr const char* kPicture = "ring";

  FocusRing(Node& root, InputRouter& input, Vec2 screenSize) : root_(&root), input_(&input), screen_(screenSize) {}

  // Steps to the next (or previous) control, wrapping; from nothing, to the first (last).
  // False when no control can take the focus.
  bool Step(bool backwards);
  // Presses and releases the focused control at its centre; false without one.
  bool Activate();
  void Clear() { focused_ = {}; }
  // The focused control while it is still reachable, else null.
  Node* Focused() const;
  // Every control that can take the focus now, in reading order.
  std::vector<Node*> Candidates() const;

  void Draw(Canvas& canvas) const;

 private:
  bool Reachable(const Node& n) const;

  Node* root_;
  InputRouter* input_;
  Vec2 screen_;
  NodeHandle focused_;
};

}  // namespace ui
