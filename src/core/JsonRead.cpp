/*
 * Takes single values out of parsed JSON and turns a missing member or one of the wrong kind into
 * a neutral value, so a caller cannot tell a stored 0 from an unreadable one. Numbers and quoted
 * numbers are accepted alike, because integer members are first turned into text and then parsed.
 */
#include "core/JsonRead.h"

#include <charconv>
#include <limits>

namespace jsonread {

// The reader's rules: an absent member reads as 0, the empty text or an empty list; an
// integer is the member's text parsed as a 32-bit integer, 0 when that fails.
std::string TextOf(const json& obj, const char* name) {
  if (!obj.is_object()) return {};
  auto it = obj.find(name);
  if (it == obj.end()) return {};
  // Returned as it is, since dump() would put quotes and escapes around it.
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer() || it->is_number_unsigned() || it->is_number_float() || it->is_boolean())
    return it->dump();
  return {};
}

int32_t IntOf(const json& obj, const char* name) {
  const std::string text = TextOf(obj, name);
  int32_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "12" gives 12, while "1.5", "true" and anything beyond 32
  // bits give 0.
  if (ec != std::errc() || p != text.data() + text.size()) return 0;
  return v;
}

int32_t IntOfElement(const json& e) {
  if (e.is_number_integer()) {
    auto v = e.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
  }
  if (e.is_number_unsigned()) {
    auto v = e.get<uint64_t>();
    return v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? 0 : static_cast<int32_t>(v);
  }
  if (e.is_string()) {
    const auto& s = e.get_ref<const std::string&>();
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return (ec != std::errc() || p != s.data() + s.size()) ? 0 : v;
  }
  return 0;
}

double DoubleOf(const json& obj, const char* name) {
  if (!obj.is_object()) return 0;
  auto it = obj.find(name);
  if (it == obj.end()) return 0;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) {
    // std::stod throws on text without a number and on one out of range; both read as 0, as does
    // trailing text such as "1.5x".
    try {
      size_t used = 0;
      const auto& s = it->get_ref<const std::string&>();
      double v = std::stod(s, &used);
      return used == s.size() ? v : 0;
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

const json& ListOf(const json& obj, const char* name) {
  // Static because a reference is returned. A list that is found is a reference into obj, so obj
  // must outlive its use.
  static const json empty = json::array();
  if (!obj.is_object()) return empty;
  auto it = obj.find(name);
  return (it != obj.end() && it->is_array()) ? *it : empty;
}

std::string ElementText(const json& e) {
  if (e.is_string()) return e.get<std::string>();
  if (e.is_number() || e.is_boolean()) return e.dump();
  return {};
}

}  // namespace jsonread
