#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks. Decoding is strict:
// any character outside the alphabet, misplaced padding, a length that is not a multiple
// of four or non-zero bits under the padding give nullopt, so a damaged file is noticed
// instead of half-read.
#include <optional>
#include <string>
#include <string_view>

namespace base64 {

std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);

}  // namespace base64
