/*
 * Masks text unit by unit with a repeating key; for UTF-8, malformed text is refused, while a
 * malformed key is repaired.
 */
#include "platform/Obfuscation.h"

#include "platform/Utf.h"

namespace {

char16_t Scramble(char16_t c, char16_t k) {
  if (c < 0x20) return c;
  // 'A' (0x41) under 'k' (0x6B) becomes 0x41 ^ 0x0B = 0x4A, 'J'; the same step turns 'J' back.
  if (c < 0x80) return static_cast<char16_t>(c ^ (k & 0x1F));
  if (c < 0x800) return static_cast<char16_t>(c ^ (k & 0x7F));
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  return static_cast<char16_t>(c ^ (k & 0xFF));
}

}  // namespace

std::u16string ObfuscateText(std::u16string_view text, std::string_view key) {
  std::u16string k = utf::FromUtf8Lenient(key);
  std::u16string out(text);
  // Also keeps the modulo below from dividing by zero.
  if (k.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = Scramble(out[i], k[i % k.size()]);
  return out;
}

std::optional<std::string> ObfuscateUtf8(std::string_view text, std::string_view key) {
  auto u16 = utf::FromUtf8(text);
  if (!u16) return std::nullopt;
  return utf::ToUtf8(ObfuscateText(*u16, key));
}
