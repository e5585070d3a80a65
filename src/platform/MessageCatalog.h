#pragma once
// One language's texts, read from a gettext .po file. Every message is named by its
// msgctxt (a stable key such as "needcoins.title"); msgid holds the English text, so a
// translator reads the English beside the key, and the template (.pot, msgstr empty)
// is the English catalog itself. Plural messages carry msgid_plural and msgstr[N].
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PluralRule.h"

struct PoEntry {
  std::string context;  // msgctxt, the key
  std::string id;       // msgid, the English text
  std::string idPlural; // msgid_plural; empty for a message without plural forms
  std::vector<std::string> forms;  // msgstr, or msgstr[0..]
  bool fuzzy = false;   // "#, fuzzy": a translation still to be checked, not used
  int line = 0;
};

struct PoFile {
  std::string header;  // the msgstr of the entry with an empty msgid
  int headerLine = 0;
  std::vector<PoEntry> entries;
  std::vector<std::string> faults;  // "line N: reason", the syntax faults
};

PoFile ParsePo(std::string_view text);
// The "Plural-Forms" value of a header; empty when it has none.
std::string PluralFormsOf(std::string_view header);
// The {name} placeholders of a text, sorted, each once.
std::vector<std::string> PlaceholdersOf(std::string_view text);

class MessageCatalog {
 public:
  MessageCatalog() = default;
  // A translation: each entry's msgstr (entries left empty or fuzzy are left out, so the
  // English shows). The template: each entry's msgid and msgid_plural.
  static MessageCatalog FromTranslation(const PoFile& po);
  static MessageCatalog FromTemplate(const PoFile& po);

  const std::string* Find(std::string_view key) const;
  // The form of a plural message for n; null when the key is unknown.
  const std::string* FindPlural(std::string_view key, uint64_t n) const;
  bool Empty() const { return messages_.empty(); }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> messages_;
  PluralRule rule_ = PluralRule::Default();
};
