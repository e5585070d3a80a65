/*
 * Tells which pointer events a node wants, judging by the callbacks that are set, and leaves a
 * clone without callbacks.
 */
#include "ui/PointerHandlers.h"

namespace ui {

unsigned PointerHandlers::PointerKinds() const {
  unsigned k = 0;
  if (onPointerDown) k |= pointer::kDown;
  if (onPointerUp) k |= pointer::kUp;
  if (onPointerClick) k |= pointer::kClick;
  // Any one drag callback claims the whole drag.
  if (onBeginDrag || onDrag || onEndDrag) k |= pointer::kDrag;
  return k;
}

void PointerHandlers::OnCloned(const NodeRemap&) {
  onPointerDown = nullptr;
  onPointerUp = nullptr;
  onPointerClick = nullptr;
  onBeginDrag = nullptr;
  onDrag = nullptr;
  onEndDrag = nullptr;
  dragsForwardedTo = nullptr;
}

}  // namespace ui
