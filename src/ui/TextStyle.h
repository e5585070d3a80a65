#pragma once
// How a text is set: font, size, weight, colour and alignment in its rectangle.
#include <string>

#include "ui/Color.h"

namespace ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  std::string font;  // a font name the drawing side resolves; empty = its default font
  float size = 32;   // pixel height of a line, in reference pixels
  bool bold = false;
  Color color = Color::Black();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = false;  // break lines at spaces to fit the rectangle's width
};

}  // namespace ui
