#pragma once
// UTF-8 <-> UTF-16 at the edges (files, logs, renderer). Never throws.
#include <optional>
#include <string>
#include <string_view>

namespace utf {

// Invalid UTF-8 gives nullopt.
std::optional<std::u16string> FromUtf8(std::string_view s);
// Lenient form: invalid sequences become U+FFFD.
std::u16string FromUtf8Lenient(std::string_view s);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view s);
bool IsValidUtf8(std::string_view s);

}  // namespace utf
