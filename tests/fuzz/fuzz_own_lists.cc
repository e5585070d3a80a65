// word_lists.json as a hand (or a fault) may leave it, read at start-up: what is read is
// what an import would take, and what the game then keeps reads back exactly the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/OwnWordLists.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "platform/testing/MemoryFileSystem.h"

namespace {
catalog::DifficultyInfo Difficulty(const char* name, int size, int words, int minLength, int maxLength) {
  catalog::DifficultyInfo d;
  d.difficultyName = name;
  d.boardRowSize = d.boardColumnSize = size;
  d.maxWords = words;
  d.minWordLength = minLength;
  d.maxWordLength = maxLength;
  return d;
}
bool Same(const std::vector<OwnWordList>& a, const std::vector<OwnWordList>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OwnWordList& x, const OwnWordList& y) {
    return x.name == y.name && x.words == y.words && x.language == y.language;
  });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetSuppressed(true);
  static const std::vector<catalog::DifficultyInfo> difficulties{Difficulty("Easy", 8, 2, 3, 6),
                                                                  Difficulty("Hard", 12, 3, 4, 10)};
  static const std::vector<std::u16string> filters{u"sun", u"xxx"};
  static const OwnWordLists::FiltersOf filtersOf = [](const std::string&) {
    return std::make_shared<const std::vector<std::u16string>>(filters);
  };
  static const std::vector<std::string> shipped{"animals", "fruits"};
  MemoryFileSystem files;
  files.maxFileBytes = 64 * 1024;
  const std::string path = files.DataPath(OwnWordLists::FileName);
  files.files[path] = std::string(reinterpret_cast<const char*>(data), size);

  OwnWordLists lists(&files);
  lists.Load(difficulties, filtersOf, shipped);
  if (lists.Lists().size() > OwnWordLists::kMaxLists) __builtin_trap();
  std::set<std::string> names;
  for (const auto& list : lists.Lists()) {
    if (list.name.empty() || OwnWordLists::CleanName(list.name) != list.name) __builtin_trap();
    std::string lower;
    for (char c : list.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!names.insert(lower).second || lower == "animals" || lower == "fruits") __builtin_trap();
    // Every word is one an import takes: checking the list again changes nothing.
    std::string text;
    for (const auto& w : list.words) text += utf::ToUtf8(w) + "\n";
    std::vector<std::u16string> again;
    const ImportReport r = OwnWordLists::Check(text, difficulties, filters, again, list.language);
    if (!r.accepted || again != list.words || !r.refused.empty()) __builtin_trap();
  }
  // Nothing of the original is lost: a changed file was kept aside first.
  if (files.files.count(path) && files.files[path] != std::string(reinterpret_cast<const char*>(data), size) &&
      !files.files.count(IFileSystem::AsideName(path, 1)))
    __builtin_trap();
  // What is kept now reads back the same, and needs no second copy.
  const size_t before = files.files.size();
  OwnWordLists again(&files);
  again.Load(difficulties, filtersOf, shipped);
  if (!Same(again.Lists(), lists.Lists()) || files.files.size() != before) __builtin_trap();
  return 0;
}
