/*
 * Decides by fixed code ranges whether a UTF-16 unit can stand alone in a cell, and scans words
 * for the first unit that cannot. Each unit is judged by itself, so both halves of a surrogate
 * pair are refused.
 */
#include "board/BoardLetter.h"

namespace {
bool In(char16_t c, char16_t low, char16_t high) { return c >= low && c <= high; }
}  // namespace

bool IsBoardLetter(char16_t c) {
  if (c <= 0x20 || In(c, 0x7F, 0xA0)) return false;           // controls, blanks
  if (c == 0xAD || c == 0x1680 || c == 0x3000) return false;   // soft hyphen, blanks
  if (In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
      In(c, 0xFE20, 0xFE2F))
    return false;                                              // combining marks
  if (In(c, 0x2000, 0x200F) || In(c, 0x2028, 0x202F) || In(c, 0x205F, 0x206F)) return false;  // blanks, format
  if (In(c, 0xFE00, 0xFE0F) || c == 0xFEFF) return false;      // variation selectors, byte-order mark
  if (In(c, 0xD800, 0xDFFF) || In(c, 0xE000, 0xF8FF)) return false;  // surrogates, private use
  if (In(c, 0xFDD0, 0xFDEF) || c >= 0xFFF0) return false;      // noncharacters, specials, U+FFFD
  return true;
}

// For "ab c" the result is 2, the place of the blank. An empty word gives npos, so callers needing
// a letter must test for that separately.
size_t FirstNonBoardLetter(std::u16string_view word) {
  for (size_t i = 0; i < word.size(); ++i)
    if (!IsBoardLetter(word[i])) return i;
  return std::u16string_view::npos;
}
