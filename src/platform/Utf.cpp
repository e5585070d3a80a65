/*
 * Converts between UTF-8 and UTF-16, checking or repairing the input first so that the library's
 * unchecked routines only meet well-formed data.
 */
#include "platform/Utf.h"

#include <utf8.h>

namespace utf {

bool IsValidUtf8(std::string_view s) { return utf8::is_valid(s.begin(), s.end()); }

std::optional<std::u16string> FromUtf8(std::string_view s) {
  if (!IsValidUtf8(s)) return std::nullopt;
  std::u16string out;
  // Enough room, as UTF-16 never needs more units than UTF-8 has bytes.
  out.reserve(s.size());
  utf8::unchecked::utf8to16(s.begin(), s.end(), std::back_inserter(out));
  return out;
}

std::u16string FromUtf8Lenient(std::string_view s) {
  std::string fixed;
  fixed.reserve(s.size());
  utf8::replace_invalid(s.begin(), s.end(), std::back_inserter(fixed));
  std::u16string out;
  utf8::unchecked::utf8to16(fixed.begin(), fixed.end(), std::back_inserter(out));
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the second unit is then skipped.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Replaced here because the unchecked append would encode a lone surrogate as invalid UTF-8.
      cp = 0xFFFD;
    }
    utf8::unchecked::append(cp, std::back_inserter(out));
  }
  return out;
}

}  // namespace utf
