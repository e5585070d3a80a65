#pragma once
// The reversible text scrambling shared by the protected preference store and the save
// file. Each UTF-16 unit at position i is XOR-ed with the key's unit at i mod key length,
// but only in the low bits that keep it inside its own block:
//   U+0000..U+001F   unchanged (no NUL or control character is ever produced)
//   U+0020..U+007F   low 5 bits   (stays printable ASCII or DEL: one UTF-8 byte)
//   U+0080..U+07FF   low 7 bits   (stays a two-byte UTF-8 character)
//   U+0800..U+FFFF   low 8 bits, surrogates excluded (256-aligned blocks never cross
//                    into U+D800..U+DFFF)
//   U+D800..U+DFFF   unchanged, so surrogate pairs stay pairs
// The output therefore always re-encodes to valid UTF-8 of the same length, and applying
// the transform to its output with the same key gives the input back. An empty key
// leaves the text as it is.
#include <optional>
#include <string>
#include <string_view>

// key is UTF-8 (normally 18 ASCII characters).
std::u16string ObfuscateText(std::u16string_view text, std::string_view key);

// The same on UTF-8 text; nullopt when text is not valid UTF-8.
std::optional<std::string> ObfuscateUtf8(std::string_view text, std::string_view key);
