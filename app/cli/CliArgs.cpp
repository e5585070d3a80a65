// Name matching and number parsing for the commands of wordsearch-cli.
#include "cli/CliArgs.h"

#include <charconv>

namespace cli {

namespace {
// Compares names and parses numbers for the command line. Only the letters A to Z are folded,
// without regard to the locale, so the bytes of other UTF-8 letters must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}
}  // namespace

// When two names differ only in case, the first one in the list is found.
int FindName(const std::vector<std::string>& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (SameName(names[i], name)) return static_cast<int>(i);
  return -1;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // For three names, i = 1 adds ", " and i = 2, the last, adds " or "; a single name gets no
    // separator.
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text.empty() ? "(none)" : text;
}

std::string UnknownName(const std::string& kind, const std::string& plural, const std::string& name,
                        const std::vector<std::string>& names) {
  return "unknown " + kind + " '" + name + "'; the " + plural + " are " + NameList(names);
}

std::optional<uint64_t> ParseWhole(const std::string& text, uint64_t max) {
  // from_chars would stop quietly at the first character that is not a digit, so the whole text is
  // checked first: "12x", "-1" and " 5" are refused here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits comes back as an error in ec; one that fits but passes max is
  // caught by the comparison, as 16777216 is with a max of 16777215.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

CLI::Validator WholeNumber(uint64_t max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        // CLI11 takes an empty string as success and any other text as the error message.
        if (ParseWhole(text, max)) return {};
        return "'" + text + "' is not a whole number from 0 to " + std::to_string(max);
      },
      "", "WholeNumber");
}

}  // namespace cli
