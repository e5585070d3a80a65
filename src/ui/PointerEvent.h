#pragma once
// What a pointer handler learns about the pointer, in reference pixels.
#include "ui/Geometry.h"

namespace ui {

struct PointerEvent {
  Vec2 position{};     // where the pointer is now
  Vec2 pressPosition{};  // where it went down
  Vec2 delta{};        // movement since the previous event (wheel: the scroll amount)
  bool dragging = false;
};

}  // namespace ui
