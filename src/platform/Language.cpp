#include "platform/Language.h"

#include <algorithm>
#include <cctype>

namespace language {

const std::vector<Shipped>& All() {
  static const std::vector<Shipped> all = {
      {"en", "English"}, {"es", "Español"}, {"fr", "Français"},
      {"de", "Deutsch"}, {"pt_BR", "Português (Brasil)"}, {"it", "Italiano"}};
  return all;
}

bool IsShipped(std::string_view code) {
  return std::any_of(All().begin(), All().end(), [&](const Shipped& s) { return s.code == code; });
}

std::optional<std::string> FromSystemName(std::string_view name) {
  // "ll_CC.charset@modifier" or "ll-CC": the language and the country, lower and upper case.
  const size_t cut = name.find_first_of(".@");
  name = name.substr(0, cut);
  std::string lang, country;
  const size_t sep = name.find_first_of("_-");
  for (char c : name.substr(0, sep)) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (sep != std::string_view::npos)
    for (char c : name.substr(sep + 1)) country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (lang.empty() || lang == "c" || lang == "posix") return std::nullopt;
  // Brazilian Portuguese is the one Portuguese shipped: the nearest for every Portuguese.
  if (lang == "pt") return std::string("pt_BR");
  if (IsShipped(lang)) return lang;
  return std::nullopt;
}

std::string Choose(std::string_view chosen, const std::vector<std::string>& system) {
  if (IsShipped(chosen)) return std::string(chosen);
  for (const std::string& name : system)
    if (auto code = FromSystemName(name)) return *code;
  return std::string(kEnglish);
}

std::vector<std::string> FromEnvironment(const char* (*get)(const char*)) {
  // The locale of messages is the first of LC_ALL, LC_MESSAGES, LANG that is set; as in
  // gettext, LANGUAGE's list comes first but counts only when that locale is not C.
  std::string locale;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = get(var); value && *value) {
      locale = value;
      break;
    }
  std::vector<std::string> names;
  if (locale.empty() || !FromSystemName(locale).has_value()) {
    // C, POSIX or unset: English, whatever LANGUAGE says; another language we do not
    // ship still lets LANGUAGE's list speak.
    const std::string_view lang = std::string_view(locale).substr(0, locale.find_first_of("_.@-"));
    if (locale.empty() || lang == "C" || lang == "POSIX") return names;
  }
  if (const char* list = get("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      if (colon != 0) names.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  names.push_back(locale);
  return names;
}

}  // namespace language
