/*
 * Reads gettext .po text into entries and turns these into a lookup from message key to text.
 * ParsePo works line by line and notes syntax faults instead of stopping, so one bad line does not
 * lose the rest. FromTranslation or FromTemplate then copies the usable entries into a map, after
 * which the PoFile is no longer needed. Find and FindPlural answer from that map, the latter with
 * the plural rule taken from the header.
 */
#include "platform/MessageCatalog.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The text of one quoted .po string ("...", with C escapes); nullopt when malformed.
std::optional<std::string> Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash just before the final quote escapes that quote and leaves the string without an
    // end, so it is malformed.
    if (++i + 1 > s.size() - 1) return std::nullopt;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

PoFile ParsePo(std::string_view text) {
  PoFile po;
  PoEntry entry;
  bool inEntry = false, hasId = false, fuzzyNext = false;
  std::string* target = nullptr;  // the string continuation lines append to
  int lineNo = 0;
  auto fault = [&](const std::string& why) { po.faults.push_back("line " + std::to_string(lineNo) + ": " + why); };
  // Closes the entry being built, if there is one; an entry with neither key nor msgid is the
  // header. target must be cleared here because it points into entry, which has just been reset.
  auto finish = [&] {
    if (!inEntry) return;
    if (entry.id.empty() && entry.context.empty()) {
      po.header = entry.forms.empty() ? std::string() : entry.forms[0];
      po.headerLine = entry.line;
    } else {
      po.entries.push_back(std::move(entry));
    }
    entry = PoEntry();
    inEntry = hasId = false;
    target = nullptr;
  };
  size_t start = 0;
  // With <=, a text that ends in a newline yields one more, empty line; otherwise start passes
  // text.size() after the last line and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    if (line.empty()) {
      finish();
      if (end == text.size()) break;
      continue;
    }
    if (line.front() == '#') {
      // The flag waits for the next entry to begin, since the comment stands above the message it
      // marks.
      if (line.substr(0, 2) == "#,") fuzzyNext = fuzzyNext || line.find("fuzzy") != std::string_view::npos;
      continue;
    }
    if (line.front() == '"') {
      const auto piece = Unquote(line);
      if (!target) fault("a string outside a message");
      else if (!piece) fault("a malformed string");
      else *target += *piece;
      continue;
    }
    const size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space);
    const auto value = Unquote(rest);
    if (!value) {
      fault("expected " + std::string(word) + " \"TEXT\"");
      // Continuation lines after a bad line must not be added to the string before it; without a
      // target they are reported as well.
      target = nullptr;
      continue;
    }
    // An msgctxt, or an msgid that does not follow its msgctxt, begins the next entry.
    if (inEntry && (word == "msgctxt" || (word == "msgid" && hasId))) finish();
    if (!inEntry) {
      inEntry = true;
      entry.line = lineNo;
      entry.fuzzy = std::exchange(fuzzyNext, false);
    }
    if (word == "msgctxt") {
      entry.context = *value;
      target = &entry.context;
    } else if (word == "msgid") {
      entry.id = *value;
      hasId = true;
      target = &entry.id;
    } else if (word == "msgid_plural") {
      entry.idPlural = *value;
      target = &entry.idPlural;
      if (entry.idPlural.empty()) fault("an empty msgid_plural");
    } else if (word == "msgstr") {
      if (!entry.idPlural.empty()) fault("a plural message needs msgstr[0], msgstr[1], ...");
      entry.forms.push_back(*value);
      target = &entry.forms.back();
    } else if (word.size() > 8 && word.substr(0, 7) == "msgstr[" && word.back() == ']') {
      // msgstr[1] has 9 characters, so one is taken after the bracket. The index must be a single
      // digit equal to the number of forms so far: after msgstr[0], a msgstr[2] is a fault, yet
      // its text is still stored, as form 1.
      const std::string_view digits = word.substr(7, word.size() - 8);
      const bool isNumber = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!isNumber || digits.size() > 1 || static_cast<size_t>(digits[0] - '0') != entry.forms.size())
        fault("msgstr[N] out of order");
      if (entry.idPlural.empty()) fault("msgstr[N] without msgid_plural");
      entry.forms.push_back(*value);
      target = &entry.forms.back();
    } else {
      fault("unknown keyword " + std::string(word));
      target = nullptr;
    }
  }
  finish();
  return po;
}

std::string PluralFormsOf(std::string_view header) {
  const std::string_view name = "Plural-Forms:";
  const size_t at = header.find(name);
  if (at == std::string_view::npos) return {};
  const size_t end = std::min(header.find('\n', at), header.size());
  return std::string(Trim(header.substr(at + name.size(), end - at - name.size())));
}

std::vector<std::string> PlaceholdersOf(std::string_view text) {
  std::vector<std::string> names;
  // The search resumes just past the opening brace, so a stray one does not hide a later name: in
  // "{a {b}" the name "a {b" is refused, then b is found.
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
      names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

MessageCatalog MessageCatalog::FromTranslation(const PoFile& po) {
  MessageCatalog c;
  // When Plural-Forms is absent or does not parse, the catalog keeps its default rule.
  if (auto rule = PluralRule::Parse(PluralFormsOf(po.header), nullptr)) c.rule_ = *rule;
  for (const PoEntry& e : po.entries) {
    if (e.fuzzy || e.context.empty() || e.forms.empty()) continue;
    // One empty form drops the whole message, so a plural is not shown half translated.
    if (std::any_of(e.forms.begin(), e.forms.end(), [](const std::string& f) { return f.empty(); })) continue;
    c.messages_[e.context] = e.forms;
  }
  return c;
}

MessageCatalog MessageCatalog::FromTemplate(const PoFile& po) {
  MessageCatalog c;
  for (const PoEntry& e : po.entries) {
    if (e.context.empty()) continue;
    // msgid and msgid_plural become forms 0 and 1, the order the default rule expects: n = 1 picks
    // msgid, any other n msgid_plural.
    std::vector<std::string> forms{e.id};
    if (!e.idPlural.empty()) forms.push_back(e.idPlural);
    c.messages_[e.context] = std::move(forms);
  }
  return c;
}

// A plural message gives its first form here. The pointer leads into the catalog's own map, so it
// must not outlive the catalog.
const std::string* MessageCatalog::Find(std::string_view key) const {
  const auto it = messages_.find(key);
  return it == messages_.end() || it->second.empty() ? nullptr : &it->second.front();
}

// The index is capped at the last stored form, so a message with a single form gives that one for
// every n.
const std::string* MessageCatalog::FindPlural(std::string_view key, uint64_t n) const {
  const auto it = messages_.find(key);
  if (it == messages_.end() || it->second.empty()) return nullptr;
  // A catalog with fewer forms than its rule (a fault validate reports) shows the last.
  const size_t form = std::min(static_cast<size_t>(rule_.FormFor(n)), it->second.size() - 1);
  return &it->second[form];
}
