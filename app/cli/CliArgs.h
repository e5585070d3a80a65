#pragma once
// Helpers shared by the commands of wordsearch-cli: names matched in any case, and whole
// numbers that refuse a sign or an overflow.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The index of name in names compared without regard to case (ASCII letters), or -1.
int FindName(const std::vector<std::string>& names, const std::string& name);
// "Easy, Normal or Hard".
std::string NameList(const std::vector<std::string>& names);
// "unknown difficulty 'x'; the difficulties are Easy, Normal or Hard"
std::string UnknownName(const std::string& kind, const std::string& plural, const std::string& name,
                        const std::vector<std::string>& names);

// Digits only, within 0..max: no sign, no spaces, no overflow.
std::optional<uint64_t> ParseWhole(const std::string& text, uint64_t max = UINT64_MAX);
// A CLI11 check of the same rule, so a bad number is a usage error at parse time.
CLI::Validator WholeNumber(uint64_t max = UINT64_MAX);

}  // namespace cli
