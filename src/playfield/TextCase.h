#pragma once
// Upper case for the letters and words the play field shows, by the rules of the
// board's language (Turkish ı shows as I, Greek capitals drop their accents, ß shows
// as ẞ so a cell keeps one letter).
#include <string>
#include <string_view>

class WordSearchController;

namespace textcase {

char16_t ToUpper(char16_t c, const std::string& language);
std::u16string ToUpper(std::u16string_view s, const std::string& language);
// The language of the board the controller plays, empty without a controller.
std::string BoardLanguage(const WordSearchController* controller);

}  // namespace textcase
