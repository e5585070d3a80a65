/*
 * Splits a text into paragraphs at newlines and fills lines word by word, measuring the whole
 * candidate line each time instead of adding up word widths.
 */
#include "ui/LineBreak.h"

#include <algorithm>

namespace ui {

TextLines BreakLines(std::string_view utf8, float wrapWidth, const std::function<float(const std::string&)>& widthOf) {
  TextLines out;
  const auto add = [&](std::string line) {
    out.width = std::max(out.width, widthOf(line));
    out.lines.push_back(std::move(line));
  };
  size_t start = 0;
  // Runs at least once, so an empty text gives one empty line, and "a\n" gives "a" and an empty
  // line.
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrapWidth <= 0) {
      add(std::string(para));
    } else {
      std::string line;
      bool any = false;  // a leading blank is kept: the first word may be empty
      size_t w = 0;
      while (true) {
        const size_t sp = para.find(' ', w);
        const std::string_view word = para.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
        std::string candidate = any ? line + " " + std::string(word) : std::string(word);
        // The first word is taken unmeasured, so a too wide one leaves no empty line before it. At
        // width 5 and 1 per character, "aa bb cc" becomes "aa bb" and "cc".
        if (any && widthOf(candidate) > wrapWidth) {
          add(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        any = true;
        if (sp == std::string_view::npos) break;
        w = sp + 1;
      }
      add(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace ui
