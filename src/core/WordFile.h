#pragma once
// Cleaning one category's word file: split at line feeds, carriage returns removed, the
// later of repeated entries kept, lengths outside the bounds and entries with a blank
// dropped silently, entries holding a filter word dropped with a warning. Lines that
// are not text (invalid UTF-8, NUL bytes, absurdly long) are dropped with a warning
// naming the file and line.
#include <string>
#include <vector>

// A line the cleaning left out, and why (for the report a player sees on import).
struct WordRefusal {
  enum class Reason { NotText, Repeated, TooLong, TooShort, Blank, FilterWord, Unshowable, CombiningScript };
  int line = 0;  // 1-based
  std::string text;  // the line as UTF-8 (lossy for lines that are not text)
  Reason reason = Reason::NotText;
  std::string filterWord;  // for FilterWord; the script's name for CombiningScript
};
std::string Describe(const WordRefusal& refusal);

std::vector<std::u16string> CleanWordFileText(const std::string& text, const std::string& path,
                                              const std::string& categoryName, int minLength, int maxLength,
                                              const std::vector<std::u16string>& filterWords,
                                              std::vector<WordRefusal>* refusals = nullptr);
