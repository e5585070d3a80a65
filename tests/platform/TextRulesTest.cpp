// The letters' rules on the desktop (ICU) against the table the browser test also reads.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/TextRules.h"
#include "platform/Utf.h"

namespace {

// One case of the table, as the browser's hook answers it too.
std::string Apply(const std::string& op, const std::string& language, const std::u16string& in) {
  if (op == "upper") return utf::ToUtf8(text_rules::Upper(in, language));
  if (op == "lower") return utf::ToUtf8(text_rules::Lower(in, language));
  if (op == "nfc") return utf::ToUtf8(text_rules::Nfc(in));
  if (op == "mark") return text_rules::IsMark(in.at(0)) ? "1" : "0";
  if (op == "script") return text_rules::ScriptName(in.at(0));
  return "unknown op " + op;
}

TEST(TextRules, TheSharedTableOfCases) {
  std::ifstream in(WORDSEARCH_SOURCE_DIR "/tests/platform/text_rules_cases.json");
  ASSERT_TRUE(in);
  const auto cases = nlohmann::json::parse(in);
  ASSERT_GT(cases.size(), 20u);
  for (const auto& c : cases) {
    const std::string op = c["op"], language = c["language"], input = c["in"], want = c["out"];
    EXPECT_EQ(Apply(op, language, *utf::FromUtf8(input)), want) << op << " (" << language << ") of " << input;
  }
}

TEST(TextRules, UpperKeepsOneLetterPerLetter) {
  // A board shows a word letter by letter: its capitals must be as many as its letters.
  for (const char* word : {"straße", "ŉ", "ﬁ", "ǰ", "ΐ", "i̇"}) {
    const std::u16string w = *utf::FromUtf8(word);
    EXPECT_EQ(text_rules::Upper(w, "de").size(), w.size()) << word;
    EXPECT_EQ(text_rules::Lower(w, "tr").size(), w.size()) << word;
  }
}

}  // namespace
