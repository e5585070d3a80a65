/*
 * Turns catalog.json and the word files it names into a checked catalog plus a list of faults, and
 * does not stop at the first bad field. LoadCatalog reads and parses the text, CatalogReader fills
 * the catalog section by section through Reader's typed getters, ApplyLanguage swaps in another
 * language's paths and letters, and CheckWordFiles then checks the word files of the language in
 * use. The stages append to the one fault list in the result, each fault carrying file, field and
 * reason. Order matters: later sections are checked against names and counts gathered by earlier
 * ones.
 */
#include "core/CatalogLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "board/BoardLetter.h"
#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Serves both as the name opened under the content folder and as the file name in the catalog's
// faults.
constexpr const char* kCatalogFile = "catalog.json";
constexpr size_t kMaxLineBytes = content_limits::kLineBytes;
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Builds the dotted field path shown in faults. An empty path stands for the root object, so
// Join("", "modeInfos") is "modeInfos", while Join("modeInfos[0]", "modeName") is
// "modeInfos[0].modeName".
std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string At(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Why a text cannot serve as a name, or empty. Names are written into the save file and
// into play-counter keys, which cannot hold quotes, backslashes or control characters.
std::string NameProblem(const std::string& s) {
  // Must come first: the test of the first and last character further down needs a text that is
  // not empty.
  if (s.empty()) return "is empty";
  if (!utf::IsValidUtf8(s)) return "is not valid UTF-8";
  // Works on bytes, which is enough for UTF-8: the bytes of a multi-byte character are 0x80 or
  // above, so they cannot be taken for a quote, a backslash or a control character.
  for (unsigned char c : s) {
    if (c == '"') return "holds a double quote, which the save file cannot hold";
    if (c == '\\') return "holds a backslash, which the save file cannot hold";
    if (c < 0x20 || c == 0x7f) return "holds a control character, which the save file cannot hold";
  }
  // Only the space needs a look here, since a tab was already refused as a control character.
  // Blanks inside a name are allowed.
  if (s.front() == ' ' || s.back() == ' ') return "begins or ends with a blank";
  return {};
}

// Describes a value of the wrong kind for a fault message. Numbers are quoted with their value,
// other values only by type, so a long text or a whole object does not end up in the message.
std::string Found(const json& v) {
  // The float test comes before the general one because is_number() is true for floats as well;
  // swapped, 2.5 would be called a whole number.
  if (v.is_number_float()) return fmt::format("found the number {}", v.dump());
  if (v.is_number()) return fmt::format("found the whole number {}", v.dump());
  return std::string("found ") + (v.is_null() ? "null" : std::string("a ") + v.type_name());
}

// Compares path components rather than characters, so with the root /data/content the path
// /data/content2/a.txt is outside, though its text begins with the root's. Both paths should be
// resolved already, as symbolic links and ".." are not looked at here.
bool IsInside(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (r->empty()) continue;  // a trailing separator of the root
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

// Only a regular file within its limit is read; a byte-order mark at its start is dropped.
bool ReadWholeFile(const fs::path& path, std::string& out, std::string& reason, size_t maxBytes) {
  RegularFileRead r = ReadRegularFile(path.string(), maxBytes);
  // On failure only reason is set and out keeps its old content.
  if (!r.text) {
    reason = r.problem;
    return false;
  }
  out = std::move(*r.text);
  // Left in place, these three bytes would become part of the first word of a word list.
  if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
  return true;
}

// One line of a plain-text list, split at line feeds.
struct TextLine {
  size_t number;  // from 1
  std::string_view text;
};

// The returned views point into text, so the caller's string must outlive them. "a\n\nb\n" gives
// three lines, the second one empty; an empty text gives none. Empty lines are kept so that the
// numbers match what an editor shows.
std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t start = 0, number = 1;
  // start can equal the size after a final line feed; find then returns npos and the loop ends
  // without adding a line. It cannot go past the size, since end is a valid index.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size()) lines.push_back({number, text.substr(start)});
      break;  // the empty entry after a final line feed is no line
    }
    lines.push_back({number++, text.substr(start, end - start)});
    start = end + 1;
  }
  return lines;
}

// The fault of a line that the game cannot read as text at all, or empty.
std::string LineProblem(std::string_view line) {
  // The order decides which reason is given, as only the first fault of a line is returned. The
  // length test stands before the UTF-8 test, so an overlong line is not decoded.
  if (line.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (line.size() > kMaxLineBytes) return fmt::format("is {} bytes long; at most {} are allowed", line.size(), kMaxLineBytes);
  if (!utf::IsValidUtf8(line)) return "is not valid UTF-8";
  if (line.find('\r') != std::string_view::npos) return "ends with a carriage return (CRLF); use plain line feeds";
  return {};
}

bool HasBlank(std::string_view s) { return s.find_first_of(" \t") != std::string_view::npos; }

// Reads the members of one JSON object, reporting every fault with its path.
class Reader {
 public:
  // Keeps a reference to the fault list, which must outlive the reader.
  Reader(std::string file, std::vector<ContentFault>& faults) : file_(std::move(file)), faults_(faults) {}

  // Faults are collected instead of thrown, so one load can report many mistakes at once. Callers
  // go on with the next field after a fault.
  void Fault(const std::string& field, std::string reason) { faults_.push_back({file_, field, std::move(reason)}); }

  // Tells an absent member from one that is present but null: the first gives nullptr, the second
  // a pointer to the null value, which the typed getters then report as "found null". The pointer
  // leads into obj and is good only while that document lives.
  const json* Member(const json& obj, const std::string& path, const char* key, bool required) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fault(Join(path, key), "is missing");
      return nullptr;
    }
    return &*it;
  }

  // An optional emoji: a short text of printable characters (one emoji, perhaps with its
  // joiners and selectors).
  void Emoji(const json& obj, const std::string& path, const char* key, std::string& out) {
    std::string s;
    // Absent is fine and leaves out untouched, but an emoji that is present and empty is a fault.
    if (!Text(obj, path, key, s, false, false)) return;
    const bool printable = std::none_of(s.begin(), s.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u < 0x20 || u == 0x7F;
    });
    // The limit is in bytes and leaves room for joined emoji: a family of four takes four
    // characters of 4 bytes and three joiners of 3 bytes, 25 in all.
    if (s.size() > 32 || !printable) {
      Fault(Join(path, key), fmt::format("{} is not one emoji", Quoted(s)));
      return;
    }
    out = std::move(s);
  }

  // An optional colour written "#RRGGBB".
  void HexColor(const json& obj, const std::string& path, const char* key, std::optional<catalog::Color>& out) {
    std::string s;
    if (!Text(obj, path, key, s, false, false)) return;
    // This test has to pass before the channels are read: it makes sure that each two-character
    // piece is a pair of hex digits, so std::stoi cannot throw on it.
    const bool shape = s.size() == 7 && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!shape) {
      Fault(Join(path, key), fmt::format("{} is not a colour written #RRGGBB", Quoted(s)));
      return;
    }
    // Takes two hex digits from the given index to the range 0 to 1. For "#FF8000", channel(1) is
    // 255 / 255 = 1, channel(3) is 128 / 255, about 0.502, and channel(5) is 0.
    const auto channel = [&s](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    out = catalog::Color{channel(1), channel(3), channel(5), 1};
  }

  // Members the reader does not know are reported, so a misspelt key never passes silently.
  void Known(const json& obj, const std::string& path, std::initializer_list<const char*> keys) {
    // obj must be an object, because key() throws on iterators over other JSON values; callers
    // test with IsObject or Object first. A new field has to be added to its caller's list as well
    // as read, or catalogs that use it are refused.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        Fault(Join(path, key.c_str()), "is not a known field");
    }
  }

  // Writes out and returns true only for a value within min and max, so after a fault, or when an
  // optional member is absent, the default in out stays. Both bounds must lie within the 32-bit
  // range, since the value is narrowed after the test.
  bool Int(const json& obj, const std::string& path, const char* key, int32_t& out, int64_t min = kIntMin,
           int64_t max = kIntMax, bool required = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return false;
    // A number written with a fraction or exponent, such as 3.0, is parsed as a float and refused
    // here even when its value is whole.
    if (!v->is_number_integer()) {
      Fault(Join(path, key), "expected a whole number, " + Found(*v));
      return false;
    }
    // The JSON library keeps non-negative whole numbers as unsigned 64-bit. Read straight as
    // signed, 18446744073709551615 would become -1 and pass where negative numbers are allowed, so
    // anything above the 32-bit maximum is replaced by a value that fails the range test.
    const int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(kIntMax)
                          ? std::numeric_limits<int64_t>::max()  // beyond any allowed value
                          : v->get<int64_t>();
    if (n < min || n > max) {
      // Picks the wording by which bound was broken and whether the caller set an upper one. With
      // a range of 0 and up, -5 is "below the least allowed value 0"; with 2 to 64, 65 is "out of
      // range (2 to 64)".
      Fault(Join(path, key), max == kIntMax && n >= min
                                 ? fmt::format("{} is larger than a 32-bit whole number", v->dump())
                             : max == kIntMax ? fmt::format("{} is below the least allowed value {}", v->dump(), min)
                                              : fmt::format("{} is out of range ({} to {})", v->dump(), min, max));
      return false;
    }
    out = static_cast<int32_t>(n);
    return true;
  }

  bool Float(const json& obj, const std::string& path, const char* key, float& out, double min, double max,
             bool required = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return false;
    if (!v->is_number()) {
      Fault(Join(path, key), "expected a number, " + Found(*v));
      return false;
    }
    const double d = v->get<double>();
    // Tested as a double, before the narrowing to float. The negated form also refuses a NaN, for
    // which both comparisons are false.
    if (!(d >= min && d <= max)) {
      Fault(Join(path, key), fmt::format("{} is out of range ({} to {})", v->dump(), min, max));
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }

  bool Bool(const json& obj, const std::string& path, const char* key, bool& out, bool required = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return false;
    // Only true and false are taken; 0, 1 and quoted words are faults.
    if (!v->is_boolean()) {
      Fault(Join(path, key), "expected true or false, " + Found(*v));
      return false;
    }
    out = v->get<bool>();
    return true;
  }

  // Like the number getters, changes out only on success. With allowEmpty false an empty text is a
  // fault even for an optional member, so "leave it out" and "set it to nothing" are not mixed up.
  bool Text(const json& obj, const std::string& path, const char* key, std::string& out, bool required = true,
            bool allowEmpty = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return false;
    if (!v->is_string()) {
      Fault(Join(path, key), "expected a text, " + Found(*v));
      return false;
    }
    std::string s = v->get<std::string>();
    if (!allowEmpty && s.empty()) {
      Fault(Join(path, key), "is empty");
      return false;
    }
    out = std::move(s);
    return true;
  }

  // Takes the value itself and its finished field path, so it serves list elements, which have no
  // key, as well as members through Name.
  bool NameText(const json& v, const std::string& field, std::string& out) {
    if (!v.is_string()) {
      Fault(field, "expected a text, " + Found(v));
      return false;
    }
    std::string s = v.get<std::string>();
    if (const std::string problem = NameProblem(s); !problem.empty()) {
      Fault(field, fmt::format("name {} {}", Quoted(s), problem));
      return false;
    }
    out = std::move(s);
    return true;
  }

  // The result is what callers keep as "named": an entry whose name is missing or unusable is
  // still checked field by field, but not added to the catalog.
  bool Name(const json& obj, const std::string& path, const char* key, std::string& out) {
    const json* v = Member(obj, path, key, true);
    return v && NameText(*v, Join(path, key), out);
  }

  // An enumeration value written as its name; values first..last of E are accepted.
  template <typename E>
  bool EnumText(const json& v, const std::string& field, E& out, int first, int last) {
    if (!v.is_string()) {
      Fault(field, "expected a name, " + Found(v));
      return false;
    }
    const std::string s = v.get<std::string>();
    std::string names;
    // Needs the enumeration's values from first to last to be consecutive and each to have a
    // distinct name. The names passed on the way are gathered for the fault message, which
    // therefore lists exactly the accepted ones.
    for (int i = first; i <= last; ++i) {
      const char* n = catalog::Name(static_cast<E>(i));
      if (s == n) {
        out = static_cast<E>(i);
        return true;
      }
      names += (i == first ? "" : ", ") + std::string(n);
    }
    Fault(field, fmt::format("unknown name {} (one of {})", Quoted(s), names));
    return false;
  }

  template <typename E>
  bool Enum(const json& obj, const std::string& path, const char* key, E& out, int first, int last) {
    const json* v = Member(obj, path, key, true);
    return v && EnumText(*v, Join(path, key), out, first, last);
  }

  const json* Array(const json& obj, const std::string& path, const char* key, bool required = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Fault(Join(path, key), "expected a list, " + Found(*v));
      return nullptr;
    }
    return v;
  }

  const json* Object(const json& obj, const std::string& path, const char* key, bool required = true) {
    const json* v = Member(obj, path, key, required);
    if (!v) return nullptr;
    if (!v->is_object()) {
      Fault(Join(path, key), "expected an object, " + Found(*v));
      return nullptr;
    }
    return v;
  }

  // Used for list elements and for the root, whose field is empty. Callers go on to Known and the
  // getters only when it returns true.
  bool IsObject(const json& v, const std::string& field) {
    if (v.is_object()) return true;
    Fault(field, "expected an object, " + Found(v));
    return false;
  }

 private:
  std::string file_;
  std::vector<ContentFault>& faults_;
};

// Names seen so far in one list, to report the later of two equal names.
class UniqueNames {
 public:
  // False (and a fault) when the name came before.
  bool Add(Reader& r, const std::string& name, const std::string& field) {
    // emplace leaves an existing entry alone, so the stored field stays that of the first use, and
    // a third equal name is also reported against the first.
    const auto [it, fresh] = first_.emplace(name, field);
    if (!fresh) r.Fault(field, fmt::format("duplicate name {} (first at {})", Quoted(name), it->second));
    return fresh;
  }
  // Answers only for names added so far, so the list a name refers to has to be read before the
  // question is asked.
  bool Contains(const std::string& name) const { return first_.count(name) > 0; }

 private:
  std::map<std::string, std::string> first_;
};

template <typename T>
struct Sourced {
  T info;
  std::string field;  // where it was read, e.g. "charInfos[2]"
};

using AdID = catalog::AdvertisementInfo::AdvertisementID;
using AdType = catalog::AdvertisementInfo::AdvertisementType;
using AchType = catalog::AchievementInfo::AchievementType;
using SortType = catalog::ModeInfo::SortType;

// Fill letters: valid UTF-8 with no blank or control character.
bool FillLetters(const std::string& letters) {
  // HasBlank is needed beside the byte test because a space, 0x20, is not below 0x20. An empty
  // text passes, so callers have Text refuse that first.
  return utf::IsValidUtf8(letters) && !HasBlank(letters) &&
         std::none_of(letters.begin(), letters.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7f; });
}

// Takes the file name and fault list directly instead of a Reader, as the words come from the
// catalog and from word files, and each fault must name its own source.
void AddFilterWord(const std::string& word, const std::string& file, const std::string& field,
                   std::vector<std::string>& words, std::vector<ContentFault>& faults) {
  // An empty line of a filter file is skipped without a fault; empty entries of the catalog's own
  // list are reported by ReadFilterWords before they get here.
  if (word.empty()) return;
  if (HasBlank(word) || std::any_of(word.begin(), word.end(), [](unsigned char ch) { return ch < 0x20; })) {
    faults.push_back({file, field, fmt::format("filter word {} holds a blank or control character", Quoted(word))});
    return;
  }
  // Repeats are dropped silently, since the same word may stand both in the filter file and in the
  // catalog's list. The order of first appearance is kept.
  if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
}

// Appends to words and does not clear it, so a caller that wants a fresh list must empty it first.
// Faults of the file as a whole are filed under owner, those of a line under "line N".
void ReadFilterFile(const std::string& contentDir, const std::string& rel, const std::string& owner,
                    std::vector<std::string>& words, std::vector<ContentFault>& faults) {
  std::string reason, text;
  const auto path = ResolveContentPath(contentDir, rel, &reason);
  if (!path) {
    faults.push_back({rel, owner, "path " + reason});
    return;
  }
  if (!ReadWholeFile(*path, text, reason, content_limits::kWordFileBytes)) {
    faults.push_back({rel, owner, reason});
    return;
  }
  for (const TextLine& line : SplitLines(text)) {
    const std::string field = fmt::format("line {}", line.number);
    // A bad line costs only itself; the words after it are still read.
    if (const std::string problem = LineProblem(line.text); !problem.empty()) {
      faults.push_back({rel, field, "line " + problem});
      continue;
    }
    AddFilterWord(std::string(line.text), rel, field, words, faults);
  }
}

// Reads the parsed root in one pass. Entries with a usable name are kept even when another field
// has a fault, so that later references to them do not raise a second, misleading fault. The
// catalog and fault list belong to the caller's result and must outlive this object.
class CatalogReader {
 public:
  CatalogReader(const std::string& contentDir, CatalogLoadResult& result)
      : contentDir_(contentDir), result_(result), c_(result.catalog), r_(kCatalogFile, result.faults) {}

  void Read(const json& root) {
    if (!r_.IsObject(root, "")) return;
    // The full set of top-level keys. A new section needs its name here as well as its own read
    // call below.
    r_.Known(root, "", {"featured", "saveGamePlay", "randomCharacters", "numLevelStartBeforeAdShown",
                        "powerSavingTime", "watchMovieFreeCoin", "AdHeight", "initialCoins", "initialHints",
                        "prefsKey", "filterWordsFile", "filterWords", "unlockChar", "unlockCategory", "badgeChar",
                        "badgeCategory", "modeInfos", "difficultyInfos", "categoryInfos", "charInfos",
                        "dailyCharInfos", "fontInfos", "bgInfos", "achievementInfos", "advertisementInfos",
                        "dailyRewards", "timedRewards", "languages"});
    // The order of these calls carries data. Settings and filter words come before languages,
    // which copy them for English; difficulties before modes, which pay by difficulty; modes and
    // rewards before achievements, whose counts they limit; categories and avatars before the
    // unlock and badge lists. CheckReferences stays last because difficulties name ad placements
    // that are read long after them.
    ReadSettings(root);
    ReadFilterWords(root);
    ReadLanguages(root);
    ReadDifficulties(root);
    ReadModes(root);
    ReadCategories(root);
    ReadBackgrounds(root);
    ReadChars(root, "charInfos", c_.charInfos);
    ReadChars(root, "dailyCharInfos", c_.dailyCharInfos);
    ReadFonts(root);
    ReadAdvertisements(root);
    ReadRewards(root);
    ReadAchievements(root);
    ReadNameList(root, "unlockChar", c_.unlockChar, charNames_, "avatar");
    ReadNameList(root, "badgeChar", c_.badgeChar, charNames_, "avatar");
    ReadNameList(root, "unlockCategory", c_.unlockCategory, categoryNames_, "category");
    ReadNameList(root, "badgeCategory", c_.badgeCategory, categoryNames_, "category");
    CheckReferences();
  }

 private:
  void ReadSettings(const json& root) {
    // The false at the end of these calls makes a setting optional: when it is absent, the default
    // in Catalog stays.
    r_.Bool(root, "", "featured", c_.featured, false);
    r_.Bool(root, "", "saveGamePlay", c_.saveGamePlay, false);
    std::string letters;
    // Read into a local first, so letters that fail FillLetters do not replace the default ones.
    if (r_.Text(root, "", "randomCharacters", letters, false, false)) {
      if (!FillLetters(letters))
        r_.Fault("randomCharacters", "may hold letters only, no blanks or control characters");
      else
        c_.randomCharacters = letters;
    }
    r_.Int(root, "", "numLevelStartBeforeAdShown", c_.numLevelStartBeforeAdShown, 1, kIntMax, false);
    r_.Float(root, "", "powerSavingTime", c_.powerSavingTime, 1.0, 1e7, false);
    r_.Int(root, "", "watchMovieFreeCoin", c_.watchMovieFreeCoin, 0, kIntMax, false);
    r_.Float(root, "", "AdHeight", c_.AdHeight, 0.0, 1e4, false);
    r_.Int(root, "", "initialCoins", c_.initialCoins, 0, kIntMax, false);
    r_.Int(root, "", "initialHints", c_.initialHints, 0, kIntMax, false);
    r_.Text(root, "", "prefsKey", c_.prefsKey, false, false);
  }

  void ReadFilterWords(const json& root) {
    std::string rel;
    if (r_.Text(root, "", "filterWordsFile", rel, false)) {
      std::string reason;
      // Resolved here once so that a bad path is reported under the catalog's own field.
      // ReadFilterFile resolves it again, and its faults carry the word file's name.
      if (!ResolveContentPath(contentDir_, rel, &reason))
        r_.Fault("filterWordsFile", fmt::format("path {} {}", Quoted(rel), reason));
      else
        ReadFilterFile(contentDir_, rel, "filterWordsFile", c_.filterWords, result_.faults);
    }
    // These words are added to those of the file, not used instead of them.
    if (const json* list = r_.Array(root, "", "filterWords", false)) {
      for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        // The type test must come first, since get<std::string>() throws on a value that is not a
        // text.
        if (!e.is_string() || e.get<std::string>().empty()) {
          r_.Fault(At("filterWords", i), "expected a non-empty text, " + Found(e));
          continue;
        }
        AddFilterWord(e.get<std::string>(), kCatalogFile, At("filterWords", i), c_.filterWords, result_.faults);
      }
    }
    // Stays empty when the catalog names no filter file. ReadLanguages needs it for the English
    // entry.
    englishFilterFile_ = rel;
  }

  // English from the top-level settings, then the other languages of "languages".
  void ReadLanguages(const json& root) {
    // English goes in before the list is read, so an entry that again uses the code "en" is found
    // to be a duplicate.
    c_.languages.push_back({"en", "words", englishFilterFile_, c_.randomCharacters});
    const json* list = r_.Array(root, "", "languages", false);
    // The list is optional, so list may be null; the condition tests it before asking for its
    // size.
    for (size_t i = 0; list && i < list->size(); ++i) {
      const std::string p = At("languages", i);
      const json& o = (*list)[i];
      if (!r_.IsObject(o, p)) continue;
      r_.Known(o, p, {"code", "wordsFolder", "filterWordsFile", "randomCharacters"});
      catalog::LanguageInfo lang;
      bool sound = r_.Name(o, p, "code", lang.code);
      // Asked only when the code was read, so an unset code is not compared with the others.
      if (sound && std::any_of(c_.languages.begin(), c_.languages.end(),
                               [&](const catalog::LanguageInfo& l) { return l.code == lang.code; })) {
        r_.Fault(Join(p, "code"), fmt::format("duplicate language {}", Quoted(lang.code)));
        sound = false;
      }
      // Treats the two paths alike: key is the JSON name and out the field to fill. The field is
      // written only once the path has been resolved, and an empty path fails there too.
      for (auto [key, out] : {std::pair{"wordsFolder", &lang.wordsFolder}, {"filterWordsFile", &lang.filterWordsFile}}) {
        std::string rel, reason;
        if (!r_.Text(o, p, key, rel)) {
          sound = false;
        } else if (!ResolveContentPath(contentDir_, rel, &reason)) {
          r_.Fault(Join(p, key), fmt::format("path {} {}", Quoted(rel), reason));
          sound = false;
        } else {
          *out = rel;
        }
      }
      if (r_.Text(o, p, "randomCharacters", lang.randomCharacters, true, false) &&
          !FillLetters(lang.randomCharacters)) {
        r_.Fault(Join(p, "randomCharacters"), "may hold letters only, no blanks or control characters");
        sound = false;
      }
      if (sound) c_.languages.push_back(std::move(lang));
    }
  }

  // Calls read(element, field) for each object of a required list; a missing or empty list
  // is a fault when mustHaveEntries is set.
  template <typename F>
  void ForEach(const json& root, const char* key, bool mustHaveEntries, F read) {
    const json* list = r_.Array(root, "", key);
    if (!list) return;
    if (mustHaveEntries && list->empty()) r_.Fault(key, "is empty; at least one entry is needed");
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string field = At(key, i);
      if (r_.IsObject((*list)[i], field)) read((*list)[i], field);
    }
  }

  void ReadDifficulties(const json& root) {
    UniqueNames names;
    ForEach(root, "difficultyInfos", true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"difficultyName", "boardRowSize", "boardColumnSize", "maxWords", "minWordLength",
                      "maxWordLength", "timedModeStartTime", "timedModeFoundBouns", "timedModeAdViewTime", "score",
                      "advertisementID"});
      catalog::DifficultyInfo d;
      const bool named = r_.Name(o, p, "difficultyName", d.difficultyName);
      // The results are kept because the cross-checks below may compare only values that were
      // really read; a default left by a failed read would raise a second, false fault.
      const bool rows = r_.Int(o, p, "boardRowSize", d.boardRowSize, 2, 64);
      const bool cols = r_.Int(o, p, "boardColumnSize", d.boardColumnSize, 2, 64);
      r_.Int(o, p, "maxWords", d.maxWords, 1, 1000);
      const bool lo = r_.Int(o, p, "minWordLength", d.minWordLength, 1, 64);
      const bool hi = r_.Int(o, p, "maxWordLength", d.maxWordLength, 1, 64);
      if (lo && hi && d.minWordLength > d.maxWordLength)
        r_.Fault(Join(p, "minWordLength"), fmt::format("{} is above maxWordLength {}", d.minWordLength, d.maxWordLength));
      // The longest straight line on a board runs along its longer side, as a diagonal is no
      // longer than the shorter one. On a 10 x 8 board the limit is 10, so a maximum of 12 is a
      // fault.
      if (rows && cols && hi && d.maxWordLength > std::max(d.boardRowSize, d.boardColumnSize))
        r_.Fault(Join(p, "maxWordLength"), fmt::format("a word of {} letters cannot fit a {} x {} board",
                                                       d.maxWordLength, d.boardRowSize, d.boardColumnSize));
      r_.Float(o, p, "timedModeStartTime", d.timedModeStartTime, 1.0, 1e6);
      r_.Float(o, p, "timedModeFoundBouns", d.timedModeFoundBouns, 0.0, 1e6);
      r_.Float(o, p, "timedModeAdViewTime", d.timedModeAdViewTime, 1.0, 1e6);
      r_.Int(o, p, "score", d.score, 0);
      // None is accepted as a value but needs no placement. Others are noted with their field and
      // looked up in CheckReferences, as the placements have not been read yet.
      if (r_.Enum(o, p, "advertisementID", d.advertisementID, 0, static_cast<int>(AdID::Count) - 1) &&
          d.advertisementID != AdID::None)
        nextBoardAds_.emplace_back(d.advertisementID, Join(p, "advertisementID"));
      if (named && names.Add(r_, d.difficultyName, Join(p, "difficultyName"))) {
        // The copy must be taken before the next line moves d away.
        difficultyNames_.push_back(d.difficultyName);
        c_.difficultyInfos.push_back(std::move(d));
      }
    });
  }

  void ReadModes(const json& root) {
    UniqueNames names;
    ForEach(root, "modeInfos", true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"modeName", "sortType", "isTimed", "isSequential", "isDaily", "rewardCoins", "modeIcon",
                      "modeDescription"});
      catalog::ModeInfo m;
      const bool named = r_.Name(o, p, "modeName", m.modeName);
      r_.Enum(o, p, "sortType", m.sortType, 0, static_cast<int>(SortType::Length));
      r_.Bool(o, p, "isTimed", m.isTimed);
      r_.Bool(o, p, "isSequential", m.isSequential);
      r_.Bool(o, p, "isDaily", m.isDaily);
      r_.Text(o, p, "modeIcon", m.modeIcon, false);
      r_.Text(o, p, "modeDescription", m.modeDescription, false);
      const std::string listPath = Join(p, "rewardCoins");
      // Reward names met in this mode, compared below with the difficulties to find those without
      // a reward.
      std::set<std::string> paid;
      if (const json* list = r_.Array(o, p, "rewardCoins")) {
        UniqueNames rewardNames;
        for (size_t i = 0; i < list->size(); ++i) {
          const std::string ep = At(listPath, i);
          if (!r_.IsObject((*list)[i], ep)) continue;
          const json& e = (*list)[i];
          r_.Known(e, ep, {"rewardCoinName", "rewardCoin"});
          catalog::RewardCoinInfo rc;
          const bool ok = r_.Name(e, ep, "rewardCoinName", rc.rewardCoinName);
          r_.Int(e, ep, "rewardCoin", rc.rewardCoin, 0);
          // Without a usable, new name the entry cannot be matched to a difficulty, so it is
          // dropped here after its faults have been recorded.
          if (!ok || !rewardNames.Add(r_, rc.rewardCoinName, Join(ep, "rewardCoinName"))) continue;
          if (std::find(difficultyNames_.begin(), difficultyNames_.end(), rc.rewardCoinName) == difficultyNames_.end())
            r_.Fault(Join(ep, "rewardCoinName"), fmt::format("names no difficulty: {}", Quoted(rc.rewardCoinName)));
          paid.insert(rc.rewardCoinName);
          m.rewardCoins.push_back(std::move(rc));
        }
        // The reverse check: each known difficulty needs a reward in each mode. With the
        // difficulties Easy and Hard and a reward for Easy only, one fault names Hard.
        for (const std::string& d : difficultyNames_)
          if (!paid.count(d)) r_.Fault(listPath, fmt::format("has no reward for the difficulty {}", Quoted(d)));
      }
      if (named && names.Add(r_, m.modeName, Join(p, "modeName"))) c_.modeInfos.push_back(std::move(m));
    });
  }

  void ReadCategories(const json& root) {
    ForEach(root, "categoryInfos", true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"categoryName", "orderNo", "categoryIcon", "wordsFile", "categoryIUnLockCoin", "categoryEmoji",
                      "categoryColor"});
      catalog::CategoryInfo info;
      const bool named = r_.Name(o, p, "categoryName", info.categoryName);
      r_.Int(o, p, "orderNo", info.orderNo);
      r_.Text(o, p, "categoryIcon", info.categoryIcon);
      std::string rel;
      if (r_.Text(o, p, "wordsFile", rel)) {
        // On a bad path wordsFile stays empty, which ApplyLanguage and CheckWordFiles take as the
        // sign to pass over this category.
        std::string reason;
        if (ResolveContentPath(contentDir_, rel, &reason))
          info.wordsFile = rel;
        else
          r_.Fault(Join(p, "wordsFile"), fmt::format("path {} {}", Quoted(rel), reason));
      }
      r_.Int(o, p, "categoryIUnLockCoin", info.categoryIUnLockCoin, 0);
      r_.Emoji(o, p, "categoryEmoji", info.categoryEmoji);
      r_.HexColor(o, p, "categoryColor", info.categoryColor);
      // The names go to a member rather than a local set because avatars, unlock lists and badge
      // lists refer to them later.
      if (named && categoryNames_.Add(r_, info.categoryName, Join(p, "categoryName")))
        c_.categoryInfos.push_back(std::move(info));
    });
  }

  void ReadBackgrounds(const json& root) {
    ForEach(root, "bgInfos", true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"bgName", "bgGameObject", "colorText"});
      catalog::BgInfo bg;
      const bool named = r_.Name(o, p, "bgName", bg.bgName);
      r_.Text(o, p, "bgGameObject", bg.bgGameObject);
      if (const json* color = r_.Array(o, p, "colorText")) {
        const std::string cp = Join(p, "colorText");
        // Count and types are settled before any value is read, as get<double>() throws on
        // something that is not a number.
        const bool shape = color->size() == 4 &&
                           std::all_of(color->begin(), color->end(), [](const json& v) { return v.is_number(); });
        if (!shape) {
          r_.Fault(cp, "expected four numbers: red, green, blue, alpha");
        } else {
          float ch[4];
          bool inRange = true;
          for (size_t i = 0; i < 4; ++i) {
            const double d = (*color)[i].get<double>();
            if (!(d >= 0.0 && d <= 1.0)) {
              r_.Fault(At(cp, i), fmt::format("{} is out of range (0 to 1)", (*color)[i].dump()));
              inRange = false;
            }
            ch[i] = static_cast<float>(d);
          }
          // The colour is taken whole or not at all, so a single bad channel leaves the default
          // colour in place instead of a mixture.
          if (inRange) bg.colorText = {ch[0], ch[1], ch[2], ch[3]};
        }
      }
      if (named && bgNames_.Add(r_, bg.bgName, Join(p, "bgName"))) c_.bgInfos.push_back(std::move(bg));
    });
  }

  // Serves both avatar lists. Backgrounds and categories named here are only noted with their
  // fields; CheckReferences looks them up at the end.
  void ReadChars(const json& root, const char* key, std::vector<catalog::CharInfo>& out) {
    ForEach(root, key, true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"charName", "orderNo", "charIcon", "charBackground", "charUnLockCoin", "charEmoticons",
                      "runtimeAnimatorController", "charHints", "charCategoryName", "charTalk", "charSpecial",
                      "voicePitch", "charEmoji", "charColor"});
      catalog::CharInfo ch;
      const bool named = r_.Name(o, p, "charName", ch.charName);
      r_.Int(o, p, "orderNo", ch.orderNo);
      r_.Text(o, p, "charIcon", ch.charIcon);
      // An empty background means none and is not looked up.
      if (r_.Text(o, p, "charBackground", ch.charBackground) && !ch.charBackground.empty())
        charBackgrounds_.emplace_back(ch.charBackground, Join(p, "charBackground"));
      r_.Int(o, p, "charUnLockCoin", ch.charUnLockCoin, 0);
      if (const json* emo = r_.Array(o, p, "charEmoticons")) {
        const std::string ep = Join(p, "charEmoticons");
        // The pictures have no keys and are told apart by position alone, so a list that is too
        // short or too long cannot be matched up and is refused whole.
        if (emo->size() != static_cast<size_t>(catalog::EmoticonInfo::kCount)) {
          r_.Fault(ep, fmt::format("expected {} pictures (Enter, Idle, Mistake, Found, Delay, Clear, Fail, Exit), "
                                   "found {}",
                                   catalog::EmoticonInfo::kCount, emo->size()));
        } else {
          // Copies the pictures only when each is a text, so charEmoticons ends up either empty or
          // with kCount entries, never with positions shifted by a skipped one. The loop still
          // goes through the rest to report each bad one.
          bool all = true;
          for (size_t i = 0; i < emo->size(); ++i) {
            if (!(*emo)[i].is_string()) {
              r_.Fault(At(ep, i), "expected a text, " + Found((*emo)[i]));
              all = false;
            }
          }
          if (all)
            for (const json& e : *emo) ch.charEmoticons.push_back(e.get<std::string>());
        }
      }
      r_.Text(o, p, "runtimeAnimatorController", ch.runtimeAnimatorController);
      r_.Int(o, p, "charHints", ch.charHints, 0);
      // Unlike the background, an empty category is noted as well and later reported, since no
      // category can have an empty name.
      if (r_.Text(o, p, "charCategoryName", ch.charCategoryName))
        charCategories_.emplace_back(ch.charCategoryName, Join(p, "charCategoryName"));
      r_.Text(o, p, "charTalk", ch.charTalk);
      r_.Bool(o, p, "charSpecial", ch.charSpecial);
      r_.Text(o, p, "voicePitch", ch.voicePitch, false);
      r_.Emoji(o, p, "charEmoji", ch.charEmoji);
      r_.HexColor(o, p, "charColor", ch.charColor);
      // Normal and daily avatars share the unlock and badge lists, so names are unique across both.
      if (named && charNames_.Add(r_, ch.charName, Join(p, "charName"))) out.push_back(std::move(ch));
    });
  }

  void ReadFonts(const json& root) {
    UniqueNames names;
    ForEach(root, "fontInfos", true, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"fontName", "CharacterGridLetterFont", "CharacterGridHighlightFont", "WordListItemFont",
                      "WordListItemSequence"});
      catalog::FontInfo f;
      const bool named = r_.Name(o, p, "fontName", f.fontName);
      r_.Text(o, p, "CharacterGridLetterFont", f.CharacterGridLetterFont, true, false);
      r_.Text(o, p, "CharacterGridHighlightFont", f.CharacterGridHighlightFont, true, false);
      r_.Text(o, p, "WordListItemFont", f.WordListItemFont, true, false);
      r_.Text(o, p, "WordListItemSequence", f.WordListItemSequence, true, false);
      if (named && names.Add(r_, f.fontName, Join(p, "fontName"))) c_.fontInfos.push_back(std::move(f));
    });
  }

  void ReadAdvertisements(const json& root) {
    // Placements are told apart by their identifier, not their name, so this map takes the place
    // of UniqueNames. It holds the field of the first use for the fault message.
    std::map<AdID, std::string> seen;
    ForEach(root, "advertisementInfos", false, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"advertisementName", "advertisementID", "AdShown", "curAdShow", "listAdvertisementType",
                      "RemoveAdsApply"});
      catalog::AdvertisementInfo ad;
      r_.Text(o, p, "advertisementName", ad.advertisementName);
      // Starts at 1, which leaves out None: difficulties may name None, but it cannot have an
      // entry of its own.
      const bool identified = r_.Enum(o, p, "advertisementID", ad.advertisementID, 1, static_cast<int>(AdID::Count) - 1);
      r_.Int(o, p, "AdShown", ad.AdShown, 1);
      // Must stand between the two reads: AdShown has its value by now, and the optional curAdShow
      // below changes this copy only when the catalog gives one.
      ad.curAdShow = ad.AdShown;
      r_.Int(o, p, "curAdShow", ad.curAdShow, kIntMin, kIntMax, false);
      r_.Bool(o, p, "RemoveAdsApply", ad.RemoveAdsApply);
      if (const json* list = r_.Array(o, p, "listAdvertisementType")) {
        const std::string lp = Join(p, "listAdvertisementType");
        for (size_t i = 0; i < list->size(); ++i) {
          AdType t{};
          if (r_.EnumText((*list)[i], At(lp, i), t, 0, static_cast<int>(AdType::UnityAdsRewarded)))
            ad.listAdvertisementType.push_back(t);
        }
        // An empty list is accepted only with RemoveAdsApply set.
        if (list->empty() && !ad.RemoveAdsApply) r_.Fault(lp, "is empty, so the placement can never show anything");
      }
      // By now the other fields have been checked, so leaving here hides none of their faults;
      // without an identifier the entry has no key to be stored under.
      if (!identified) return;
      const auto [it, fresh] = seen.emplace(ad.advertisementID, Join(p, "advertisementID"));
      if (!fresh) {
        r_.Fault(Join(p, "advertisementID"),
                 fmt::format("duplicate placement {} (first at {})", catalog::Name(ad.advertisementID), it->second));
        return;
      }
      c_.advertisementInfos.push_back(std::move(ad));
    });
  }

  // Shared by the daily strip and the timed gift. With coinsOnly set, the units Char and DailyChar
  // are refused; unit names must match exactly, including case.
  void ReadRewardList(const json& owner, const std::string& path, bool coinsOnly, std::vector<catalog::RewardEntry>& out) {
    const json* list = r_.Array(owner, path, "rewards");
    if (!list) return;
    const std::string lp = Join(path, "rewards");
    if (list->empty()) r_.Fault(lp, "is empty; at least one reward is needed");
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string ep = At(lp, i);
      if (!r_.IsObject((*list)[i], ep)) continue;
      const json& e = (*list)[i];
      r_.Known(e, ep, {"unit", "amount", "picture"});
      catalog::RewardEntry entry;
      if (r_.Text(e, ep, "unit", entry.unit)) {
        const bool known = entry.unit == "Coins" || (!coinsOnly && (entry.unit == "Char" || entry.unit == "DailyChar"));
        if (!known)
          r_.Fault(Join(ep, "unit"), coinsOnly ? fmt::format("unknown unit {}; the timed gift pays only \"Coins\"", Quoted(entry.unit))
                                               : fmt::format("unknown unit {} (one of Coins, Char, DailyChar)", Quoted(entry.unit)));
      }
      r_.Int(e, ep, "amount", entry.amount, 0);
      r_.Text(e, ep, "picture", entry.picture, false);
      // Added even when a field had a fault. In the daily strip the position is the day, so
      // dropping an entry would move the later days and shorten the length ReadAchievements
      // compares with.
      out.push_back(std::move(entry));
    }
  }

  void ReadRewards(const json& root) {
    // When the section is missing or not an object, Object has recorded the fault and its contents
    // are passed over.
    if (const json* daily = r_.Object(root, "", "dailyRewards")) {
      r_.Known(*daily, "dailyRewards", {"rewards"});
      ReadRewardList(*daily, "dailyRewards", false, c_.dailyRewards.rewards);
    }
    if (const json* timed = r_.Object(root, "", "timedRewards")) {
      r_.Known(*timed, "timedRewards", {"maxTime", "isRewardRandom", "rewards"});
      r_.Float(*timed, "timedRewards", "maxTime", c_.timedRewards.maxTime, 1.0, 1e7);
      r_.Bool(*timed, "timedRewards", "isRewardRandom", c_.timedRewards.isRewardRandom);
      ReadRewardList(*timed, "timedRewards", true, c_.timedRewards.rewards);
      // With several rewards the gift picks one only at random; otherwise a press pays nothing.
      if (c_.timedRewards.rewards.size() > 1 && !c_.timedRewards.isRewardRandom)
        r_.Fault("timedRewards.isRewardRandom",
                 "is false with several rewards, so taking the gift would pay nothing; set it or keep one reward");
    }
  }

  void ReadAchievements(const json& root) {
    UniqueNames ids;
    ForEach(root, "achievementInfos", false, [&](const json& o, const std::string& p) {
      r_.Known(o, p, {"achievementID", "achievementName", "achievementReward", "achievementType", "achievementCount"});
      catalog::AchievementInfo a;
      const bool named = r_.Name(o, p, "achievementID", a.achievementID);
      r_.Text(o, p, "achievementName", a.achievementName, true, false);
      r_.Int(o, p, "achievementReward", a.achievementReward, 0);
      const bool typed = r_.Enum(o, p, "achievementType", a.achievementType, 0, static_cast<int>(AchType::Count) - 1);
      // The ceilings are tested only when both count and type were read. With three modes, a
      // ClearAllModes count of 4 is refused, because the count can reach 3 at most.
      if (r_.Int(o, p, "achievementCount", a.achievementCount, 1) && typed) {
        // These two counters have a ceiling: the number of modes and the length of the daily strip.
        const std::string cp = Join(p, "achievementCount");
        if (a.achievementType == AchType::ClearAllModes && a.achievementCount > static_cast<int32_t>(c_.modeInfos.size()))
          r_.Fault(cp, fmt::format("{} can never be reached: there are {} modes", a.achievementCount, c_.modeInfos.size()));
        if (a.achievementType == AchType::DailyCheck &&
            a.achievementCount > static_cast<int32_t>(c_.dailyRewards.rewards.size()))
          r_.Fault(cp, fmt::format("{} can never be reached: the daily strip has {} days", a.achievementCount,
                                   c_.dailyRewards.rewards.size()));
      }
      if (named && ids.Add(r_, a.achievementID, Join(p, "achievementID"))) c_.achievementInfos.push_back(std::move(a));
    });
  }

  // Reads a list that refers to entries by name. known must be complete by the time of the call,
  // and noun only fills the message. Names with a fault, repeats and unknown names are left out,
  // so out holds distinct names that exist.
  void ReadNameList(const json& root, const char* key, std::vector<std::string>& out, const UniqueNames& known,
                    const char* noun) {
    const json* list = r_.Array(root, "", key, false);
    if (!list) return;
    UniqueNames seen;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string field = At(key, i);
      std::string name;
      if (!r_.NameText((*list)[i], field, name) || !seen.Add(r_, name, field)) continue;
      if (!known.Contains(name)) {
        r_.Fault(field, fmt::format("names no {}: {}", noun, Quoted(name)));
        continue;
      }
      out.push_back(std::move(name));
    }
  }

  // Settles the references noted while reading. Each is kept with its field, so the fault points
  // to where the name was used.
  void CheckReferences() {
    for (const auto& [name, field] : charBackgrounds_)
      if (!bgNames_.Contains(name)) r_.Fault(field, fmt::format("names no background: {}", Quoted(name)));
    for (const auto& [name, field] : charCategories_)
      if (!categoryNames_.Contains(name)) r_.Fault(field, fmt::format("names no category: {}", Quoted(name)));
    for (const auto& [placement, field] : nextBoardAds_) {
      // A named copy for the lambda below, since not every compiler lets a lambda capture a
      // structured binding.
      const AdID id = placement;
      const bool placed = std::any_of(c_.advertisementInfos.begin(), c_.advertisementInfos.end(),
                                      [&](const catalog::AdvertisementInfo& a) { return a.advertisementID == id; });
      if (!placed) r_.Fault(field, fmt::format("{} has no entry in advertisementInfos", catalog::Name(id)));
    }
  }

  // A reference, not a copy: the string given to the constructor must live as long as the reader.
  const std::string& contentDir_;
  std::string englishFilterFile_;
  CatalogLoadResult& result_;
  // Short names for parts of result: c_ is its catalog, and r_ writes to its fault list.
  catalog::Catalog& c_;
  Reader r_;
  std::vector<std::string> difficultyNames_;
  UniqueNames categoryNames_, charNames_, bgNames_;
  std::vector<std::pair<std::string, std::string>> charBackgrounds_, charCategories_;
  std::vector<std::pair<AdID, std::string>> nextBoardAds_;
};

// Turns the word round by UTF-16 units, which would tear a surrogate pair apart. Its one caller
// uses it only for words that have passed the check for letters a single cell can hold.
std::string Reversed(std::u16string s) {
  std::reverse(s.begin(), s.end());
  return utf::ToUtf8(s);
}

}  // namespace

// Checks in two steps: first the text alone, then the place it leads to on disk, since a symbolic
// link can leave the folder without any ".." in the text. The file need not exist; a missing one
// is reported when it is read. reason may be null and is written only on failure.
std::optional<fs::path> ResolveContentPath(const std::string& contentDir, const std::string& relative,
                                           std::string* reason) {
  auto fail = [&](const char* why) -> std::optional<fs::path> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (relative.empty()) return fail("is empty");
  for (unsigned char ch : relative) {
    if (ch < 0x20 || ch == 0x7f) return fail("holds a control character");
    if (ch == '\\') return fail("holds a backslash; separate folders with /");
  }
  const fs::path rel(relative);
  // Both tests are needed: on Windows a path such as /words/a.txt has no drive and does not count
  // as absolute.
  if (rel.is_absolute() || relative.front() == '/') return fail("is absolute; paths are relative to the content folder");
  // Looks at whole components, so a file name that merely contains two dots, such as a..b.txt, is
  // allowed.
  for (const fs::path& part : rel)
    if (part == "..") return fail("holds \"..\"; paths may not leave the content folder");
  std::error_code ec;
  // The root is resolved as well, because the content folder may itself be reached through a link;
  // a resolved file path would then not begin with the unresolved root.
  const fs::path root = fs::weakly_canonical(fs::absolute(contentDir, ec), ec);
  if (ec) return fail("cannot be resolved: the content folder is not readable");
  const fs::path full = (root / rel).lexically_normal();
  // weakly_canonical follows links in the part of the path that exists and accepts a missing rest.
  // If words/x.txt links to /tmp/x.txt, real is /tmp/x.txt and the next test refuses it.
  const fs::path real = fs::weakly_canonical(full, ec);
  if (ec) return fail("cannot be resolved");
  if (!IsInside(root, real)) return fail("leads out of the content folder through a symbolic link");
  // Returns the path with its links unresolved; real served only for the test.
  return full;
}

std::string ToString(const ContentFault& fault) {
  // A fault without a field concerns the whole file, such as JSON that does not parse. With a
  // field the text reads like "catalog.json modeInfos[0].modeName: is missing".
  if (fault.field.empty()) return fmt::format("{}: {}", fault.file, fault.reason);
  return fmt::format("{} {}: {}", fault.file, fault.field, fault.reason);
}

std::vector<std::string> LoadFilterWordFile(const std::string& contentDir, const std::string& relative,
                                            std::vector<ContentFault>* faults) {
  std::vector<std::string> words;
  // Takes the faults when the caller passes no list. The words of the sound lines are returned
  // either way, so a caller that passes null cannot tell that some were left out.
  std::vector<ContentFault> ignored;
  ReadFilterFile(contentDir, relative, relative, words, faults ? *faults : ignored);
  return words;
}

// Changes the catalog in place and needs its languages, contentDir and word paths filled in
// already. An unknown language is a warning, not a fault, and leaves the catalog as it is.
void ApplyLanguage(catalog::Catalog& c, const std::string& language, std::vector<ContentFault>& faults) {
  const auto lang = std::find_if(c.languages.begin(), c.languages.end(),
                                 [&](const catalog::LanguageInfo& l) { return l.code == language; });
  if (lang == c.languages.end()) {
    Log::Warning("[WordSearchController] The word lists have no language \"{}\"; English is used.", language);
    return;
  }
  // Nothing to swap. This also keeps the filter words written in the catalog itself, which the
  // clearing below would lose.
  if (lang->code == c.language) return;
  c.language = lang->code;
  // ReadFilterFile appends, so without this the new language would also be filtered by the old
  // language's words.
  c.filterWords.clear();
  if (!lang->filterWordsFile.empty())
    ReadFilterFile(c.contentDir, lang->filterWordsFile, "languages." + lang->code + ".filterWordsFile", c.filterWords,
                   faults);
  c.randomCharacters = lang->randomCharacters;
  // Keeps only the file name and puts the language's folder before it: "words/animals.txt" with
  // the folder "words/es" becomes "words/es/animals.txt". The new paths are not tested here;
  // CheckWordFiles resolves them.
  for (auto& category : c.categoryInfos)
    if (!category.wordsFile.empty())
      category.wordsFile = lang->wordsFolder + "/" + fs::path(category.wordsFile).filename().string();
}

CatalogLoadResult LoadCatalog(const std::string& contentDir, const std::string& language) {
  CatalogLoadResult result;
  std::error_code ec;
  fs::path dir = fs::absolute(contentDir, ec).lexically_normal();
  // Trailing slashes are removed so that "content" and "content/" give the same contentDir. The
  // length test in the loop keeps a lone "/" from becoming empty.
  std::string dirText = dir.string();
  while (dirText.size() > 1 && dirText.back() == '/') dirText.pop_back();
  result.catalog.contentDir = dirText;

  std::string text, reason;
  // With no text, or none that parses, there is nothing more to check, so the result goes back
  // with this one fault and a default catalog.
  if (!ReadWholeFile(fs::path(dirText) / kCatalogFile, text, reason, content_limits::kCatalogBytes)) {
    result.faults.push_back({kCatalogFile, "", reason});
    return result;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    result.faults.push_back({kCatalogFile, "", std::string("is not valid JSON: ") + e.what()});
    return result;
  }
  // The reader keeps a reference to dirText, which outlives this temporary.
  CatalogReader(dirText, result).Read(root);
  // Has to follow Read, which fills the languages, and come before the word check, so that the
  // files checked are those of the language in use.
  ApplyLanguage(result.catalog, language, result.faults);
  // What the validator refuses, the game and every command refuse: the word files are
  // checked with the catalog.
  auto wordFaults = CheckWordFiles(result.catalog);
  result.faults.insert(result.faults.end(), wordFaults.begin(), wordFaults.end());
  return result;
}

std::vector<ContentFault> CheckWordFiles(const catalog::Catalog& catalog) {
  std::vector<ContentFault> faults;
  // The accepted length runs from the least minimum to the greatest maximum: difficulties of 3 to
  // 8 and 4 to 12 letters allow 3 to 12. With no difficulties the start values stay crossed, which
  // turns the length check off.
  int32_t longest = 0, shortest = 100;
  for (const auto& d : catalog.difficultyInfos) {
    longest = std::max(longest, d.maxWordLength);
    shortest = std::min(shortest, d.minWordLength);
  }
  std::vector<std::pair<std::u16string, std::string>> filters;  // word, its UTF-8 text
  // An empty filter word must be left out, because find() matches an empty text in any word and
  // each word would then be a fault. Both forms are kept: UTF-16 to search with, UTF-8 for the
  // message.
  for (const std::string& f : catalog.filterWords)
    if (auto w = utf::FromUtf8(f); w && !w->empty()) filters.emplace_back(std::move(*w), f);

  std::set<fs::path> checked;
  for (size_t i = 0; i < catalog.categoryInfos.size(); ++i) {
    const std::string& rel = catalog.categoryInfos[i].wordsFile;
    if (rel.empty()) continue;  // the loader has reported why
    const std::string field = fmt::format("categoryInfos[{}].wordsFile", i);
    std::string reason, text;
    const auto path = ResolveContentPath(catalog.contentDir, rel, &reason);
    if (!path) {
      faults.push_back({rel, field, "path " + reason});
      continue;
    }
    // Categories may share a word file; it is read once and its faults are reported once, under
    // the first category that names it.
    if (!checked.insert(*path).second) continue;
    if (!ReadWholeFile(*path, text, reason, content_limits::kWordFileBytes)) {
      faults.push_back({rel, field, reason});
      continue;
    }
    std::map<std::string, size_t, std::less<>> seen;
    // Marks where this file's faults begin, both for the limit per file and for the test on an
    // empty file at the end.
    const size_t faultsBefore = faults.size();
    for (const TextLine& line : SplitLines(text)) {
      const std::string where = fmt::format("line {}", line.number);
      // Binary garbage would make a fault of every line: the first ones say enough.
      if (faults.size() - faultsBefore >= content_limits::kFaultsPerFile) {
        faults.push_back({rel, where, "more faults follow; the rest of the file is not checked"});
        break;
      }
      if (const std::string problem = LineProblem(line.text); !problem.empty()) {
        faults.push_back({rel, where, "line " + problem});
        continue;
      }
      if (line.text.empty()) continue;
      const std::string word(line.text);
      if (HasBlank(word)) {
        faults.push_back({rel, where, fmt::format("{} holds a blank; a word is one line without blanks", Quoted(word))});
        continue;
      }
      // The word is recorded before the letter, length and filter checks, so a repeated bad word
      // is reported in full once and afterwards only as a repeat.
      if (const auto [it, fresh] = seen.emplace(word, line.number); !fresh) {
        faults.push_back({rel, where, fmt::format("{} repeats line {}", Quoted(word), it->second)});
        continue;
      }
      // The dereference relies on LineProblem having refused lines that are not valid UTF-8.
      const std::u16string w = *utf::FromUtf8(word);
      // A letter is one UTF-16 unit in one cell: a letter beyond the basic plane (an
      // emoji) would be split into halves no cell can show.
      if (const size_t bad = FirstNonBoardLetter(w); bad != std::u16string::npos) {
        // Looks for a high surrogate followed by a low one; the size test comes first so that a
        // lone half at the end of the word does not read past it.
        const bool pair = bad + 1 < w.size() && w[bad] >= 0xD800 && w[bad] <= 0xDBFF && w[bad + 1] >= 0xDC00 &&
                          w[bad + 1] <= 0xDFFF;
        // Joins the two halves into one code point. For D83D DE00, 0x3D shifted left by 10 is
        // 0xF400, plus 0x200 is 0xF600, plus 0x10000 gives U+1F600.
        const uint32_t code =
            pair ? 0x10000u + ((uint32_t(w[bad]) - 0xD800u) << 10) + (uint32_t(w[bad + 1]) - 0xDC00u) : uint32_t(w[bad]);
        faults.push_back({rel, where,
                          fmt::format("{} holds U+{:04X}, {}", Quoted(word), code,
                                      pair ? "a letter larger than one board cell can hold"
                                           : "which the board cannot show as a letter")});
        continue;
      }
      // Counts UTF-16 units, which equals the number of letters and cells now that larger
      // characters have been refused.
      const auto length = static_cast<int64_t>(w.size());
      // (Bounds that cross are the catalog's fault, reported there, not every word's.)
      if (shortest <= longest && (length < shortest || length > longest)) {
        faults.push_back({rel, where, fmt::format("{} has {} letters; the difficulties allow {} to {}", Quoted(word),
                                                  length, shortest, longest)});
        continue;
      }
      // A line on the board can be read from either end, so the word is also searched turned
      // round: "strap" does not contain "part", but backwards it reads "parts", which does.
      const std::u16string backwards(w.rbegin(), w.rend());
      bool forward = false;
      const std::string* hit = nullptr;
      // The forward search goes through the whole filter list before the backward one starts, so a
      // word that contains a filter word directly is described that way. At most one filter word
      // is reported for each word.
      for (const auto& [f, utf8] : filters) {
        if (w.find(f) != std::u16string::npos) {
          forward = true;
          // Points into filters, which does not change after it is built, so the pointer stays
          // good until the message is written.
          hit = &utf8;
          break;
        }
      }
      if (!hit) {
        for (const auto& [f, utf8] : filters) {
          if (backwards.find(f) != std::u16string::npos) {
            hit = &utf8;
            break;
          }
        }
      }
      if (hit)
        faults.push_back({rel, where,
                          fmt::format("{} {} the filter word {}", Quoted(word),
                                      forward ? "contains" : "read backwards (" + Reversed(w) + ") contains",
                                      Quoted(*hit))});
    }
    // A category that cannot give a board is a fault of its file, not a surprise in play.
    // (A file whose every word has a fault is refused by those faults already.)
    if (seen.empty() && faults.size() == faultsBefore)
      faults.push_back({rel, field, "holds no words; a word file is one word per line"});
  }
  return faults;
}
