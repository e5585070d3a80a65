#include "ui/TextMeasurer.h"

#include "ui/LineBreak.h"

namespace ui {

namespace {
// Code points, counted leniently: every byte that does not continue a sequence starts one.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

Vec2 ApproxTextMeasurer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  const float advance = AdvanceOf(style);
  const TextLines lines = BreakLines(utf8, style.wrap ? wrapWidth : 0, [advance](const std::string& line) {
    return advance * static_cast<float>(CodePoints(line));
  });
  return {lines.width, LineHeightOf(style) * static_cast<float>(lines.lines.size())};
}

}  // namespace ui
