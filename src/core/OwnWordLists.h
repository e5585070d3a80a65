#pragma once
// The player's own word lists: imported from a text file (one word per line, UTF-8),
// cleaned and checked like the shipped lists, kept in the data folder ("word_lists.json")
// and never in the content folder. Each list becomes a category of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "core/WordFile.h"

class IFileSystem;

struct OwnWordList {
  std::string name;
  std::vector<std::u16string> words;
  // The language its words are written in (chosen at import): their case rules and the
  // filter words they are checked against. Lists kept before languages were known: "en".
  std::string language = "en";
  // Names the list in a board code: the same words give the same fingerprint anywhere.
  uint32_t Fingerprint() const;
};

// What an import did, for the player to read.
struct ImportReport {
  bool accepted = false;
  std::string name;        // the list's name once accepted
  std::string refusal;     // why the whole list was refused
  size_t taken = 0;
  std::vector<WordRefusal> refused;
  std::vector<std::string> difficulties;  // the difficulties with enough words
  // A few lines: what was taken, what was refused and why (the first refusals only).
  std::string Text(size_t maxRefusalLines = 8) const;
};

class OwnWordLists {
 public:
  static constexpr const char* FileName = "word_lists.json";
  static constexpr const char* Icon = "category/own";
  static constexpr size_t kMaxNameLength = 24;
  static constexpr size_t kMaxLists = 50;
  // Word lists are small; anything larger is not one.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  explicit OwnWordLists(IFileSystem* files) : files_(files) {}

  // Reads the lists kept in the data folder (a damaged file is kept aside, not read).
  // A hand-edited file is held to what an import takes: names cleaned, every list's words
  // checked again (a list no difficulty can play is left out), a name that shippedNames
  // or an earlier list holds given a free one, at most kMaxLists lists. When any of that
  // changed something, the file as it was is kept aside first, so nothing is lost.
  // filtersOf: the filter words of a list's language.
  using FiltersOf = std::function<std::shared_ptr<const std::vector<std::u16string>>(const std::string& language)>;
  void Load(const std::vector<catalog::DifficultyInfo>& difficulties, const FiltersOf& filtersOf,
            const std::vector<std::string>& shippedNames);
  const std::vector<OwnWordList>& Lists() const { return lists_; }

  // Cleans text like a shipped word file (letters composed and in lower case by the
  // language's rules, blanks around a word trimmed) and judges it: accepted when some
  // difficulty has enough words for a board. A word of a script whose letters combine
  // (Devanagari, Thai, ...) is refused naming the script: a cell holds one letter.
  static ImportReport Check(const std::string& text, const std::vector<catalog::DifficultyInfo>& difficulties,
                            const std::vector<std::u16string>& filterWords, std::vector<std::u16string>& words,
                            const std::string& language);
  // Check, then keeps the list under a free name. takenNames: category names in use.
  ImportReport Import(const std::string& text, const std::string& name, const std::string& language,
                      const std::vector<catalog::DifficultyInfo>& difficulties,
                      const std::vector<std::u16string>& filterWords, const std::vector<std::string>& takenNames);
  // A language code as a list keeps it: letters, digits, '_' and '-', at most 16; else "en".
  static std::string CleanLanguage(const std::string& code);
  // Empty on success, else the reason.
  std::string Rename(size_t index, const std::string& newName, const std::vector<std::string>& takenNames);
  bool Remove(size_t index);

  // The words that may lie on a board of d, and whether there are enough for one: a
  // difficulty is offered for a list only then.
  static size_t WordsFitting(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d);
  static bool EnoughFor(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d);
  // Why no board of d can be made from words ("only 3 of its words have 4 to 10 letters;
  // a Hard board needs 8"), empty when one can.
  static std::string TooFewFor(const std::vector<std::u16string>& words, const catalog::DifficultyInfo& d);

  // A name a player may give: no control characters, no ':' (it splits play counters),
  // no blank at either end or twice in a row, at most kMaxNameLength characters; empty
  // when nothing is left. A clean name is its own clean name.
  static std::string CleanName(const std::string& name);
  // name, or the first of "name 2", "name 3", ... that takenNames does not hold (any case).
  static std::string FreeName(const std::string& name, const std::vector<std::string>& takenNames);

 private:
  // Writes every list; empty on success, else why (the lists in memory stay as they are).
  // What may be stored is what may be read back: a file over the data folder's read limit
  // is refused here, with the numbers.
  std::string Store();
  IFileSystem* files_;
  std::vector<OwnWordList> lists_;
};
