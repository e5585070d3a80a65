#pragma once
// Pointer callbacks on a node, for views that react to the pointer in their own way
// (the letter grid's drag selection, a tap anywhere to continue).
#include <functional>

#include "ui/Component.h"
#include "ui/PointerEvent.h"

namespace ui {

class PointerHandlers : public ComponentOf<PointerHandlers> {
 public:
  using Handler = std::function<void(const PointerEvent&)>;

  Handler onPointerDown;
  Handler onPointerUp;
  Handler onPointerClick;  // up over the same node, with no drag in between
  Handler onBeginDrag;
  Handler onDrag;
  Handler onEndDrag;
  // The node these drags are handed on to, when the handlers forward them (a bubble over
  // the letters): tools judge by it where a drag really goes.
  const Node* dragsForwardedTo = nullptr;

  unsigned PointerKinds() const override;
  void OnPointerDown(const PointerEvent& e) override { Call(onPointerDown, e); }
  void OnPointerUp(const PointerEvent& e) override { Call(onPointerUp, e); }
  void OnPointerClick(const PointerEvent& e) override { Call(onPointerClick, e); }
  void OnBeginDrag(const PointerEvent& e) override { Call(onBeginDrag, e); }
  void OnDrag(const PointerEvent& e) override { Call(onDrag, e); }
  void OnEndDrag(const PointerEvent& e) override { Call(onEndDrag, e); }
  void OnCloned(const NodeRemap&) override;

 private:
  static void Call(const Handler& h, const PointerEvent& e) {
    if (h) h(e);
  }
};

}  // namespace ui
