#pragma once
// The lines a text is set in: broken at '\n' and, when wrapping, greedily at blanks to
// stay within a width; a word wider than the line gets a line of its own. Shared by the
// drawing back ends and the font-free measurer, each measuring a line its own way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct TextLines {
  std::vector<std::string> lines;
  float width = 0;  // of the widest line
};

// A wrapWidth of zero or less keeps each paragraph on one line.
TextLines BreakLines(std::string_view utf8, float wrapWidth, const std::function<float(const std::string&)>& widthOf);

}  // namespace ui
