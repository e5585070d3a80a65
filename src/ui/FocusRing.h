#pragma once
// Keyboard focus over the controls the pointer can reach: Tab and Shift+Tab step through
// the buttons, toggles and drop-downs of whatever is on top (a popup's, else the screen's),
// in reading order; Enter presses the focused one as a tap would. The ring is drawn over
// the tree around the focused control while the keyboard is in use, and goes when the
// pointer is used. A dialog marked with a FocusScope takes the focus to its default
// control as it opens (so Enter presses it at once, ring shown or not) and gives it back
// to where it was when it closes.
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
  // A focus the dialog placed while the ring was hidden is first only shown.
  bool Step(bool backwards);
  // Presses and releases the focused control at its centre; false without one.
  bool Activate();
  // Drops the focus (the board's cell cursor takes over); the keyboard stays in use.
  void Clear() { focused_ = {}; }
  // The pointer was used: the focus goes, and the ring with it.
  void PointerUsed() {
    focused_ = {};
    keyboard_ = false;
  }
  // A key was used: the ring shows wherever the focus is.
  void KeyboardUsed() { keyboard_ = true; }
  // The ring is on screen.
  bool Shown() const { return keyboard_ && Focused(); }
  // Once a frame, after layout: follows the dialogs opening and closing.
  void Follow();
  // The focused control while it is still reachable, else null.
  Node* Focused() const;
  // Every control that can take the focus now, in reading order.
  std::vector<Node*> Candidates() const;

  void Draw(Canvas& canvas) const;

 private:
  bool Reachable(const Node& n) const;
  // The topmost open dialog, or null.
  Node* TopScope() const;
  // Where the focus starts in a dialog; null while none of its controls is reachable yet.
  Node* StartIn(Node& scope) const;

  struct OpenScope {
    NodeHandle scope;
    NodeHandle returnTo;  // the focus when it opened
    bool placed = false;  // the focus went to its start
  };

  Node* root_;
  InputRouter* input_;
  Vec2 screen_;
  NodeHandle focused_;
  bool keyboard_ = false;
  std::vector<OpenScope> open_;  // bottom first
};

}  // namespace ui
