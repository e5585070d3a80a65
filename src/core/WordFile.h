#pragma once
// Cleaning one category's word file: split at line feeds, carriage returns removed, the
// later of repeated entries kept, lengths outside the bounds and entries with a blank
// dropped silently, entries holding a filter word dropped with a warning. Lines that
// are not text (invalid UTF-8, NUL bytes, absurdly long) are dropped with a warning
// naming the file and line.
#include <string>
#include <vector>

std::vector<std::u16string> CleanWordFileText(const std::string& text, const std::string& path,
                                              const std::string& categoryName, int minLength, int maxLength,
                                              const std::vector<std::u16string>& filterWords);
