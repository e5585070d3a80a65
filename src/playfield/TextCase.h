#pragma once
// Upper case for the letters and words the play field shows. Covers the alphabets the
// word files use (Latin with its accented letters, Greek, Cyrillic); anything else is
// shown as it is.
#include <string>
#include <string_view>

namespace textcase {

char16_t ToUpper(char16_t c);
std::u16string ToUpper(std::u16string_view s);

}  // namespace textcase
