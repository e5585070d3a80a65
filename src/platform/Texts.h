#pragma once
// The texts a player reads, by key, in the player's language. The English template
// (content/locale/wordsearch.pot) is built into the program, so English, and every key a
// translation leaves out, needs no file; a language's catalog is installed with Use.
// Texts may hold {name} placeholders, filled by Format.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/MessageCatalog.h"

namespace tr {

// The text of key; the key itself (and an error in the log, once) when even English has none.
std::string Text(std::string_view key);
// The form of a plural message for n, with its {n} filled in.
std::string Plural(std::string_view key, uint64_t n);
using Args = std::initializer_list<std::pair<std::string_view, std::string>>;
// text with each {name} of args replaced by its value; other braces stay as they are.
std::string Format(std::string_view text, Args args);
// Text(key), then Format with args.
inline std::string Text(std::string_view key, Args args) { return Format(Text(key), args); }
// The name players see for a catalog record (kind "category", "avatar", "award", ...,
// key "kind:id"): fallback (the id itself) when no catalog names it, as for a player's own list.
std::string Name(std::string_view kind, std::string_view id, std::string_view fallback);
inline std::string Name(std::string_view kind, std::string_view id) { return Name(kind, id, id); }

// The catalog of the language in use (null: English only) and its code.
void Use(std::shared_ptr<const MessageCatalog> catalog, std::string code);
const std::string& LanguageInUse();
// The English catalog built into the program, read on first use.
const MessageCatalog& English();
// The text of the English template the program holds (for validate).
std::string_view EnglishTemplateText();

}  // namespace tr
