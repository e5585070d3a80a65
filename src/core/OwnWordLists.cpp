// The player's own word lists: import, rename, remove, kept in the data folder.
#include "core/OwnWordLists.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"
#include "platform/IFileSystem.h"
#include "platform/Log.h"
#include "platform/TextRules.h"
#include "platform/Texts.h"
#include "platform/Utf.h"

namespace {
using json = nlohmann::json;

// Works byte by byte, so in the C locale only A to Z change. The cast matters because tolower is
// undefined for negative char values.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// Case is ignored: "Animals" also takes "animals".
bool NameTaken(const std::string& name, const std::vector<std::string>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return Lower(t) == Lower(name); });
}

// The unit before a mark that the mark combines with: its script names the word's.
std::string ScriptOfMarkAt(const std::u16string& w, size_t mark) {
  // Testing i before lowering it lets the unsigned index stop at 0, and a mark in first place
  // skips the loop.
  for (size_t i = mark; i-- > 0;)
    if (!text_rules::IsMark(w[i])) return text_rules::ScriptName(w[i]);
  // Nothing but marks stands before it, so the mark's own script has to serve.
  return text_rules::ScriptName(w[mark]);
}
}  // namespace

// Depends on the words and their order alone: a new name or language leaves it unchanged, a
// reordered list does not.
uint32_t OwnWordList::Fingerprint() const {
  // FNV-1a over the words in order, each ended by a line feed.
  uint32_t h = 2166136261u;
  for (const auto& w : words) {
    for (char16_t c : w) {
      // The low byte goes in before the high byte by arithmetic, so the result does not depend on
      // the machine's byte order. The multiplication is meant to wrap at 32 bits.
      h = (h ^ static_cast<uint32_t>(c & 0xFF)) * 16777619u;
      h = (h ^ static_cast<uint32_t>(c >> 8)) * 16777619u;
    }
    // The line feed keeps word borders apart: without it "ab", "c" and "a", "bc" would hash alike.
    h = (h ^ 10u) * 16777619u;
  }
  return h;
}

std::string ImportReport::Text(size_t maxRefusalLines) const {
  std::string out;
  if (!accepted) {
    out = tr::Text("import.report.notAdded", {{"reason", refusal}});
  } else if (difficulties.empty()) {
    out = tr::Format(tr::Plural("import.report.added", taken), {{"name", name}});
  } else {
    std::string names;
    for (size_t i = 0; i < difficulties.size(); ++i) names += (i ? ", " : "") + tr::Name("difficulty", difficulties[i]);
    out = tr::Format(tr::Plural("import.report.addedFor", taken), {{"name", name}, {"difficulties", names}});
  }
  // Refused lines are listed after an accepted import too, since a list can be taken without some
  // of its lines.
  if (!refused.empty()) {
    out += "\n" + tr::Plural("import.report.refused", refused.size());
    for (size_t i = 0; i < refused.size() && i < maxRefusalLines; ++i) out += "\n" + Describe(refused[i]);
    // With 12 refusals and a limit of 10, ten are described and this line counts the other 2.
    if (refused.size() > maxRefusalLines) out += "\n" + tr::Plural("import.report.more", refused.size() - maxRefusalLines);
  }
  return out;
}

// The result can be empty, so callers must handle that. "  My:  list " becomes "My list": the
// colon is dropped, the leading and trailing blanks go and the inner run shrinks to one.
std::string OwnWordLists::CleanName(const std::string& name) {
  std::u16string in = utf::FromUtf8Lenient(name), out;
  for (char16_t c : in) {
    if (c < 0x20 || c == 0x7F || c == u':' || c == 0xFFFD) continue;
    if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
    out.push_back(c);
  }
  // The limit counts UTF-16 units, not bytes or visible characters.
  if (out.size() > kMaxNameLength) out.resize(kMaxNameLength);
  // The cut may leave a blank or half a pair at the end: neither survives a second cleaning.
  while (!out.empty() && (out.back() == u' ' || (out.back() >= 0xD800 && out.back() <= 0xDBFF))) out.pop_back();
  return utf::ToUtf8(out);
}

// Returns the name untouched when it is free, otherwise tries numbers from 2 up: with "Pets" and
// "Pets 2" taken, the result is "Pets 3".
std::string OwnWordLists::FreeName(const std::string& name, const std::vector<std::string>& takenNames) {
  if (!NameTaken(name, takenNames)) return name;
  // Room for " 99" at the end, cut where a clean name may end.
  const std::string base = CleanName(utf::ToUtf8(utf::FromUtf8Lenient(name).substr(0, kMaxNameLength - 3)));
  std::string free = name;
  for (int n = 2; NameTaken(free, takenNames); ++n) free = CleanName(base + " " + std::to_string(n));
  return free;
}

// Replaces the lists in memory with those of the file, each passed through Check again, so a list
// may be dropped or trimmed when the difficulties or filter words have changed. If anything had to
// be altered, the old file is copied aside before Store rewrites it.
void OwnWordLists::Load(const std::vector<catalog::DifficultyInfo>& difficulties,
                        const FiltersOf& filtersOf, const std::vector<std::string>& shippedNames) {
  lists_.clear();
  if (!files_) return;
  const std::string path = files_->DataPath(FileName);
  if (!files_->Exists(path)) return;
  auto text = files_->ReadFile(path);
  // Parsing without exceptions gives a discarded value for bad JSON, and a failed read gives null;
  // neither is an object, so both end in the branch below.
  json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object() || !doc.contains("lists") || !doc["lists"].is_array()) {
    // KeepAside runs as an argument of this call: removing the log line would also stop the file
    // from being kept.
    Log::Error("[OwnWordLists] {} cannot be read; it is kept as {}.", path, files_->KeepAside(path));
    return;
  }
  std::vector<std::string> changes;
  // Starts with the shipped names and grows with each list taken, so two stored lists cannot end
  // up with one name.
  std::vector<std::string> taken = shippedNames;
  size_t beyond = 0;
  for (const auto& e : doc["lists"]) {
    // The contains tests must come first, because operator[] on a const object is undefined for a
    // missing key.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("words") ||
        !e["words"].is_array()) {
      changes.push_back("an entry that is not a list was left out");
      continue;
    }
    const std::string stored = e["name"].get<std::string>();
    // The words as an import would read them, one a line; anything else is not a word.
    std::string wordsText;
    size_t notWords = 0;
    for (const auto& w : e["words"]) {
      // A line feed inside an entry would turn one word into two once the entries are joined.
      if (!w.is_string() || w.get_ref<const std::string&>().find('\n') != std::string::npos) {
        ++notWords;
        continue;
      }
      wordsText += w.get_ref<const std::string&>();
      wordsText += '\n';
    }
    OwnWordList list;
    // Set before Check runs, because the language picks both the filter words and the case
    // folding.
    if (e.contains("language") && e["language"].is_string()) list.language = CleanLanguage(e["language"].get<std::string>());
    // The result of filtersOf is dereferenced untested, so it must not be null for any language
    // code, known or not.
    const ImportReport check = Check(wordsText, difficulties, *filtersOf(list.language), list.words, list.language);
    const std::string shown = stored.empty() ? std::string("(no name)") : "\"" + stored + "\"";
    if (!check.accepted) {
      changes.push_back("list " + shown + " was left out: " + check.refusal);
      continue;
    }
    if (notWords + check.refused.size() > 0)
      changes.push_back(std::to_string(notWords + check.refused.size()) + " entries of list " + shown +
                        " were left out, as an import would");
    // Tested after Check, so refused lists do not use up places and only sound ones count as
    // beyond the limit.
    if (lists_.size() >= kMaxLists) {
      ++beyond;
      continue;
    }
    // The order matters: cleaning may leave nothing, the default fills that gap, and only then can
    // the final name be compared with those taken.
    std::string name = CleanName(stored);
    if (name.empty()) name = tr::Text("ownlist.defaultName");
    name = FreeName(name, taken);
    if (name != stored) changes.push_back("list " + shown + " is now called \"" + name + "\"");
    list.name = name;
    taken.push_back(name);
    lists_.push_back(std::move(list));
  }
  if (beyond > 0)
    changes.push_back(std::to_string(beyond) + " lists beyond the first " + std::to_string(kMaxLists) +
                      " were left out (the game keeps " + std::to_string(kMaxLists) + ")");
  // A file that needed no change is not rewritten.
  if (changes.empty()) return;
  // The file as it was goes aside before anything rewrites it (once: a copy that holds
  // it already is enough, should the cleaned lists not be written).
  std::string aside;
  bool kept = false;
  // Tries the aside names in turn until one is free or already holds this very text, so repeated
  // loads of the same file do not pile up copies.
  for (int n = 1; !kept; ++n) {
    aside = IFileSystem::AsideName(path, n);
    if (!files_->Exists(aside)) {
      kept = files_->WriteFile(aside, *text);
      // Leaves the loop even when the write failed; going on could try new names without end on a
      // folder that cannot be written.
      break;
    }
    // Both sides are optionals: an unreadable copy compares unequal and the next name is tried.
    kept = files_->ReadFile(aside) == text;
  }
  for (const auto& change : changes) Log::Warning("[OwnWordLists] {}: {}.", path, change);
  if (!kept) return;  // rewritten only once the old one is safe
  Log::Warning("[OwnWordLists] The file as it was is kept as {}.", aside);
  // The result can be ignored: if writing fails, the next load meets the old file again and finds
  // its copy already aside.
  Store();
}

// Writes all lists as one document and returns an empty text on success, otherwise a message for
// the player. It does not touch lists_, so Import, Rename and Remove change the list first and
// undo that change when a message comes back.
std::string OwnWordLists::Store() {
  if (!files_) return tr::Text("ownlist.noDataFolder");
  JsonTextWriter w;
  w.BeginObject();
  w.Key("lists");
  w.BeginArray();
  for (const auto& list : lists_) {
    w.BeginObject();
    w.Key("name");
    w.String(list.name);
    w.Key("language");
    w.String(list.language);
    w.Key("words");
    w.BeginArray();
    for (const auto& word : list.words) w.String(utf::ToUtf8(word));
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  const size_t limit = files_->MaxFileBytes();
  // Refused before writing, since a file above this limit could not be read at the next start.
  if (w.Text().size() > limit) {
    // Rounds up, so 1025 bytes show as 2 KiB.
    const auto kib = [](size_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KiB"; };
    Log::Warning("[OwnWordLists] The word lists would take {} bytes, more than the {} the game reads back.",
                 w.Text().size(), limit);
    return tr::Text("ownlist.tooLarge", {{"size", kib(w.Text().size())}, {"limit", kib(limit)}});
  }
  if (files_->WriteFile(files_->DataPath(FileName), w.Text())) return {};
  Log::Error("[OwnWordLists] The word lists could not be written; the previous file is kept.");
  return tr::Text("ownlist.notWritten");
}

// Lengths are UTF-16 units. The upper bound is the smaller of the difficulty's limit and the
// longer board side: 8 rows, 6 columns and a limit of 10 give 8.
size_t OwnWordLists::WordsFitting(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d) {
  const int longest = std::min(d.maxWordLength, std::max(d.boardRowSize, d.boardColumnSize));
  return static_cast<size_t>(std::count_if(words.begin(), words.end(), [&](const std::u16string& w) {
    return static_cast<int>(w.size()) >= d.minWordLength && static_cast<int>(w.size()) <= longest;
  }));
}

bool OwnWordLists::EnoughFor(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d) {
  // At least one word is required even when maxWords is 0, and max also keeps a negative value
  // from becoming a huge size_t.
  return WordsFitting(words, d) >= static_cast<size_t>(std::max(1, d.maxWords));
}

// An empty text means there are enough words.
std::string OwnWordLists::TooFewFor(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d) {
  if (EnoughFor(words, d)) return {};
  const size_t fit = WordsFitting(words, d);
  return tr::Format(tr::Plural("ownlist.tooFewFor", fit), {{"min", std::to_string(d.minWordLength)},
                                                          {"max", std::to_string(d.maxWordLength)},
                                                          {"difficulty", tr::Name("difficulty", d.difficultyName)},
                                                          {"count", std::to_string(std::max(1, d.maxWords))}});
}

// Checks only the form, not whether the language exists: "pt-BR" passes, "pt/BR" becomes "en".
std::string OwnWordLists::CleanLanguage(const std::string& code) {
  if (code.empty() || code.size() > 16) return "en";
  for (char c : code)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return "en";
  return code;
}

// Import and Load share this test. It folds the text line by line, has CleanWordFileText sort
// words from refusals, then accepts the list if at least one difficulty has enough words. The
// caller's words are overwritten, and may hold entries even when the list is refused.
ImportReport OwnWordLists::Check(const std::string& text, const std::vector<catalog::DifficultyInfo>& difficulties,
                                 const std::vector<std::u16string>& filterWords, std::vector<std::u16string>& words,
                                 const std::string& language) {
  ImportReport report;
  words.clear();
  // Returns a copy of the report as filled so far, so a late refusal still carries the refused
  // lines and the word count.
  auto refuse = [&report](std::string why) {
    report.refusal = std::move(why);
    return report;
  };
  if (text.size() > kMaxFileBytes) return refuse(tr::Text("import.tooLarge"));
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return refuse(tr::Text("import.empty"));

  // The same bounds as the shipped lists: every difficulty's lengths together.
  int minLength = 100, maxLength = 0;
  // Takes the widest span: lengths 4 to 8 and 5 to 12 together allow 4 to 12. Whether a word suits
  // one difficulty is counted later by WordsFitting.
  for (const auto& d : difficulties) {
    minLength = std::min(minLength, d.minWordLength);
    maxLength = std::max(maxLength, d.maxWordLength);
  }
  // Composed and case folded line by line before the shared cleaning, so "Cat", "cat"
  // and a "café" typed with a combining accent are the words they look like.
  std::vector<WordRefusal> scripts;
  std::string folded;
  folded.reserve(text.size());
  size_t start = 0;
  int lineNo = 0;
  // The equal sign admits the empty line after a final line feed: "cat\ndog\n" has lines at 0, 4
  // and 8, the last one empty.
  while (start <= text.size()) {
    ++lineNo;
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (auto decoded = utf::FromUtf8(line)) {
      // Blanks around a word are a typing accident, not a second word.
      std::u16string w = text_rules::Lower(text_rules::Nfc(*decoded), language);
      while (!w.empty() && (w.back() == u' ' || w.back() == u'\t' || w.back() == u'\r')) w.pop_back();
      const size_t lead = w.find_first_not_of(u" \t");
      w = lead == std::u16string::npos ? std::u16string() : w.substr(lead);
      // Searched after Nfc, so an accent that joined its letter is no longer a mark; one that
      // remains gets the word refused.
      const auto mark = std::find_if(w.begin(), w.end(), [](char16_t c) { return text_rules::IsMark(c); });
      if (mark != w.end()) {
        // The line stays (empty) so the cleaning's line numbers still match the file's.
        scripts.push_back({lineNo, utf::ToUtf8(w), WordRefusal::Reason::CombiningScript,
                           ScriptOfMarkAt(w, static_cast<size_t>(mark - w.begin()))});
        w.clear();
      }
      folded += utf::ToUtf8(w);
    } else {
      folded += line;  // left for the cleaning to refuse as not text
    }
    // Leaves before a line feed is added, so the folded text has exactly as many lines as the
    // original.
    if (end == text.size()) break;
    folded += '\n';
    start = end + 1;
  }
  std::vector<WordRefusal> refused;
  words = CleanWordFileText(folded, "(imported list)", "(imported list)", minLength, maxLength, filterWords, &refused);
  // Two sources of refusals are merged and sorted into file order; the stable sort keeps the
  // cleaning's own first where lines are equal.
  refused.insert(refused.end(), scripts.begin(), scripts.end());
  std::stable_sort(refused.begin(), refused.end(), [](const WordRefusal& a, const WordRefusal& b) { return a.line < b.line; });
  report.refused = std::move(refused);
  report.taken = words.size();
  // Only when no word survived does the script explain the whole refusal. For this reason code
  // filterWord holds the script's name, not a filter word.
  if (words.empty() && !scripts.empty())
    return refuse(tr::Text("import.combiningScript", {{"script", scripts.front().filterWord}}));

  for (const auto& d : difficulties)
    if (EnoughFor(words, d)) report.difficulties.push_back(d.difficultyName);
  if (report.difficulties.empty()) {
    // Each difficulty's own rule, so the numbers never contradict each other.
    std::string why = tr::Plural("import.tooFew", words.size());
    for (size_t i = 0; i < difficulties.size(); ++i) {
      const auto& d = difficulties[i];
      why += std::string(i ? ";" : "") + " " +
             tr::Text("import.tooFewFor", {{"difficulty", tr::Name("difficulty", d.difficultyName)},
                                           {"count", std::to_string(std::max(1, d.maxWords))},
                                           {"min", std::to_string(d.minWordLength)},
                                           {"max", std::to_string(d.maxWordLength)},
                                           {"fit", std::to_string(WordsFitting(words, d))}});
    }
    return refuse(why + ".");
  }
  report.accepted = true;
  return report;
}

// The new list is checked, named and added in memory, then saved. takenNames must include the
// player's own lists as well as the shipped ones, because lists_ is not searched for names here.
ImportReport OwnWordLists::Import(const std::string& text, const std::string& requestedName,
                                  const std::string& language,
                                  const std::vector<catalog::DifficultyInfo>& difficulties,
                                  const std::vector<std::u16string>& filterWords,
                                  const std::vector<std::string>& takenNames) {
  std::vector<std::u16string> words;
  ImportReport report = Check(text, difficulties, filterWords, words, language);
  if (!report.accepted) return report;
  // Check has accepted the words, but the import counts only once the file is written; the early
  // returns below rely on this.
  report.accepted = false;
  if (lists_.size() >= kMaxLists) {
    report.refusal = tr::Text("import.tooManyLists", {{"n", std::to_string(kMaxLists)}});
    return report;
  }
  std::string name = CleanName(requestedName);
  if (name.empty()) name = tr::Text("ownlist.defaultName");
  name = FreeName(name, takenNames);
  lists_.push_back({name, std::move(words), CleanLanguage(language)});
  // Store writes what lists_ holds, so the list has to be added first and taken off again if
  // saving fails.
  if (std::string problem = Store(); !problem.empty()) {
    lists_.pop_back();
    report.refusal = std::move(problem);
    return report;
  }
  report.accepted = true;
  // The name may differ from the requested one, for instance with a number added, and the report
  // shows the one in use.
  report.name = name;
  return report;
}

// Returns an empty text on success. Unlike Import, it refuses a taken name instead of numbering
// it.
std::string OwnWordLists::Rename(size_t index, const std::string& newName, const std::vector<std::string>& takenNames) {
  if (index >= lists_.size()) return tr::Text("ownlist.noSuchList");
  const std::string name = CleanName(newName);
  if (name.empty()) return tr::Text("ownlist.needsName");
  // The first test lets a list change only its letter case, "pets" to "Pets", though its own name
  // may be among those taken.
  if (Lower(name) != Lower(lists_[index].name) && NameTaken(name, takenNames))
    return tr::Text("ownlist.nameTaken", {{"name", name}});
  const std::string old = lists_[index].name;
  lists_[index].name = name;
  if (Store().empty()) return {};
  // Memory goes back to the old name so that it still matches the file that was not replaced.
  lists_[index].name = old;
  return tr::Text("ownlist.renameNotWritten");
}

// False means either a bad index or a failed save, and in both cases the lists are as before. On
// success the later lists move down by one index.
bool OwnWordLists::Remove(size_t index) {
  if (index >= lists_.size()) return false;
  OwnWordList removed = std::move(lists_[index]);
  lists_.erase(lists_.begin() + static_cast<long>(index));
  if (Store().empty()) return true;
  // Goes back to its old position, so indexes held by the caller stay right.
  lists_.insert(lists_.begin() + static_cast<long>(index), std::move(removed));
  return false;
}
