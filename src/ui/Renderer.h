#pragma once
// Draws a view tree through a Canvas: active nodes in sibling order (later on top), each
// node's Image, then Text, then particles, then its children; canvas groups push their
// opacity, clipping nodes (scroll viewports) push their rectangle.
// The theme turns the colours of fills, tints and texts (see Theme.h).
#include "ui/Theme.h"

namespace ui {

class Canvas;
class Node;

class Renderer {
 public:
  static void Render(const Node& root, Canvas& canvas, const Theme& theme = {});
};

}  // namespace ui
