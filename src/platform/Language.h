#pragma once
// The languages the game ships and the choice among them: the player's own choice in
// Settings first, then the system's preferred languages, then English. Codes are "en",
// "es", "fr", "de", "pt_BR", "it"; a catalog is content/locale/<code>.po.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace language {

struct Shipped {
  std::string_view code;
  std::string_view nativeName;  // how the language names itself, for the chooser
};

inline constexpr std::string_view kEnglish = "en";
// The preference key of the player's choice; absent or empty: follow the system.
inline constexpr const char* kPreferenceKey = "Language";

const std::vector<Shipped>& All();
bool IsShipped(std::string_view code);
// The shipped code a system name stands for ("es_ES.UTF-8" es, "pt-PT" pt_BR, "de_AT@euro"
// de); nullopt for one we do not ship, "C" and "POSIX".
std::optional<std::string> FromSystemName(std::string_view name);
// The language to show: chosen when shipped, else the first system language shipped, else English.
std::string Choose(std::string_view chosen, const std::vector<std::string>& system);
// The desktop's preferred languages from its locale variables, as gettext reads them:
// LANGUAGE's list, then the first of LC_ALL, LC_MESSAGES and LANG; nothing when that is C
// or unset. get returns a variable's value or null.
std::vector<std::string> FromEnvironment(const char* (*get)(const char*));

}  // namespace language
