#pragma once
// Letters by the rules of their language: composed form (NFC), upper and lower case, and
// the script a letter belongs to. The desktop asks ICU; the browser asks the page's own
// Intl rules through the glue. A board cell holds one letter, so the case mappings keep
// every letter one letter: German ß shows as ẞ, and a letter whose capital is two
// letters keeps its own face.
#include <string>
#include <string_view>

namespace text_rules {

// language: a code such as "en", "tr", "de", "pt_BR", "el"; empty for no language's rules.
// Greek letters always take Greek rules (capitals without their accents).
std::u16string Upper(std::u16string_view text, const std::string& language);
char16_t Upper(char16_t letter, const std::string& language);
// Lower case of a whole word (Greek final sigma by its place in the word).
std::u16string Lower(std::u16string_view text, const std::string& language);
// Canonical composition: "e" followed by a combining acute becomes "é".
std::u16string Nfc(std::u16string_view text);
// Combining marks (accents that did not compose, vowel signs, viramas).
bool IsMark(char16_t unit);
// The Unicode name of the letter's script, as "Latin", "Greek", "Devanagari".
std::string ScriptName(char16_t unit);

}  // namespace text_rules
