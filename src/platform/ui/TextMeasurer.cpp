#include "platform/ui/TextMeasurer.h"

#include <algorithm>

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
  const bool wrap = style.wrap && wrapWidth > 0;
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap) {
      widest = std::max(widest, advance * static_cast<float>(CodePoints(para)));
      ++lines;
    } else {
      // Greedy fill by words; a word wider than the line gets a line of its own.
      float line = 0;
      bool any = false;
      size_t w = 0;
      while (w <= para.size()) {
        const size_t sp = para.find(' ', w);
        const std::string_view word = para.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
        const float ww = advance * static_cast<float>(CodePoints(word));
        const float withWord = any ? line + advance + ww : ww;
        if (any && withWord > wrapWidth) {
          widest = std::max(widest, line);
          ++lines;
          line = ww;
        } else {
          line = withWord;
        }
        any = true;
        if (sp == std::string_view::npos) break;
        w = sp + 1;
      }
      widest = std::max(widest, line);
      ++lines;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return {widest, LineHeightOf(style) * static_cast<float>(lines)};
}

}  // namespace ui
