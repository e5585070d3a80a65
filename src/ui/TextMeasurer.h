#pragma once
// Measures how much room a text needs, so texts can size themselves to their content.
#include <string_view>

#include "ui/Geometry.h"
#include "ui/TextStyle.h"

namespace ui {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width and height of the UTF-8 text set in style; with style.wrap and a wrapWidth > 0
  // lines break at spaces to stay within wrapWidth.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) = 0;
};

// A font-free estimate for headless use and tests: every code point is 0.55 of the size
// wide (0.6 when bold), every line 1.2 of the size high; explicit '\n' breaks lines.
class ApproxTextMeasurer : public TextMeasurer {
 public:
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
  static float AdvanceOf(const TextStyle& style) { return style.size * (style.bold ? 0.6f : 0.55f); }
  static float LineHeightOf(const TextStyle& style) { return style.size * 1.2f; }
};

}  // namespace ui
