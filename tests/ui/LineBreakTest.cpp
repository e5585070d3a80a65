// Breaking a text into the lines it is set in, with a width of one unit a byte.
#include <gtest/gtest.h>

#include "ui/LineBreak.h"

namespace {

std::vector<std::string> Lines(std::string_view text, float wrapWidth) {
  return ui::BreakLines(text, wrapWidth, [](const std::string& s) { return static_cast<float>(s.size()); }).lines;
}

TEST(LineBreak, GreedyByWordsWithinTheWidth) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    float width;
    V lines;
  };
  const Case cases[] = {
      {"find the hidden words", 10, {"find the", "hidden", "words"}},
      {"find the hidden words", 0, {"find the hidden words"}},   // no wrapping
      {"a\nb c", 0, {"a", "b c"}},                                 // paragraphs always break
      {"a\n\nb", 5, {"a", "", "b"}},                               // an empty paragraph is a line
      {"tiny extraordinarily long", 6, {"tiny", "extraordinarily", "long"}},  // too wide: a line of its own
      {" lead", 10, {" lead"}},                                    // a leading blank stays
      {"", 10, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(LineBreak, WidthIsThatOfTheWidestLine) {
  const ui::TextLines t =
      ui::BreakLines("ab abcd a", 5, [](const std::string& s) { return static_cast<float>(s.size()); });
  EXPECT_EQ(t.lines, (std::vector<std::string>{"ab", "abcd", "a"}));
  EXPECT_FLOAT_EQ(t.width, 4);
}

}  // namespace
