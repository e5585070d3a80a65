/*
 * Hands each upper-casing call to the platform's text rules, along with the language code that
 * BoardLanguage reads from the controller.
 */
#include "playfield/TextCase.h"

#include "core/WordSearchController.h"
#include "platform/TextRules.h"

namespace textcase {

char16_t ToUpper(char16_t c, const std::string& language) { return text_rules::Upper(c, language); }

std::u16string ToUpper(std::u16string_view s, const std::string& language) { return text_rules::Upper(s, language); }

std::string BoardLanguage(const WordSearchController* controller) {
  return controller ? controller->ActiveLanguage() : std::string();
}

}  // namespace textcase
