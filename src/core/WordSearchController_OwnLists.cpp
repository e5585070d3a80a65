// The player's own word lists as categories: import, rename, remove.
#include <algorithm>

#include "core/CatalogLoader.h"
#include "core/LetterPool.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/Utf.h"

// Shipped and own names together. Import and rename receive them along with the new name.
std::vector<std::string> WordSearchController::CategoryNames() const {
  std::vector<std::string> names;
  for (const auto& c : categoryInfos) names.push_back(c.categoryName);
  return names;
}

// Own categories sit behind the shipped ones, so the search starts there: with 20 shipped and 22
// in all, it looks at places 20 and 21.
bool WordSearchController::IsOwnCategory(const std::string& categoryName) const {
  for (size_t i = shippedCategoryCount_; i < categoryInfos.size(); ++i)
    if (categoryInfos[i].categoryName == categoryName) return true;
  return false;
}

// Rebuilds the tail of categoryInfos from ownLists_, so ownLists_ must be changed first. After a
// removal, removedIndex is the place the list had before it went; for an import or a rename it
// stays empty.
void WordSearchController::RebuildOwnCategories(std::optional<size_t> removedIndex) {
  // Where the active board's category was, as an index into the own lists.
  std::optional<size_t> activeOwn;
  // Resizing and reserving below can move the vector or destroy the entry, leaving activeCategory
  // dangling. Its place is therefore noted as a number first and turned back into a pointer at the
  // end.
  const auto* activeBase = categoryInfos.data();
  if (activeCategory && activeCategory >= activeBase + shippedCategoryCount_ &&
      activeCategory < activeBase + categoryInfos.size())
    activeOwn = static_cast<size_t>(activeCategory - activeBase) - shippedCategoryCount_;
  const bool activeShipped = activeCategory && !activeOwn;
  const size_t activeShippedIndex = activeShipped ? static_cast<size_t>(activeCategory - activeBase) : 0;

  // The old names are read from categoryInfos and not from ownLists_, which may already hold a new
  // name after a rename. This has to happen before the resize discards them.
  for (size_t i = shippedCategoryCount_; i < categoryInfos.size(); ++i) {
    std::erase(unlockCategory, categoryInfos[i].categoryName);
    allCategoryWords.erase(categoryInfos[i].categoryName);
  }
  categoryInfos.resize(shippedCategoryCount_);
  // Own lists are ordered after the highest shipped number: if that is 40, they get 41, 42 and so
  // on. A hidden list uses up no number.
  int32_t order = 0;
  for (const auto& c : categoryInfos) order = std::max(order, c.orderNo);
  categoryInfos.reserve(shippedCategoryCount_ + ownLists_.Lists().size());
  for (const auto& list : ownLists_.Lists()) {
    // A shipped category of the same name (content changed since the import) wins.
    if (std::any_of(categoryInfos.begin(), categoryInfos.end(),
                    [&](const CategoryInfo& c) { return c.categoryName == list.name; })) {
      Log::Warning("[WordSearchController] Own word list \"{}\" has the name of another category; it is hidden.",
                   list.name);
      continue;
    }
    CategoryInfo info;
    info.categoryName = list.name;
    info.orderNo = ++order;
    info.categoryIcon = OwnWordLists::Icon;
    categoryInfos.push_back(info);
    unlockCategory.push_back(list.name);
    allCategoryWords[list.name] = list.words;
  }

  if (activeShipped) {
    activeCategory = &categoryInfos[activeShippedIndex];
  } else if (activeOwn) {
    if (removedIndex && *activeOwn == *removedIndex) {
      // The board's list is gone: so is the board.
      activeCategory = nullptr;
      activeBoard.reset();
      activeBoardCode_.reset();
      foundWords.clear();
      // The setter is skipped when the state is None already, so a board that was not in play
      // causes no state change.
      if (activeBoardState != BoardState::None) SetActiveBoardState(BoardState::None);
    } else {
      // Lists behind the removed one move up by one: with the active list at 3 and list 1 removed,
      // it is now at 2. One in front of it keeps its place.
      const size_t k = removedIndex && *activeOwn > *removedIndex ? *activeOwn - 1 : *activeOwn;
      const size_t at = shippedCategoryCount_ + k;
      activeCategory = at < categoryInfos.size() ? &categoryInfos[at] : nullptr;
    }
  }
}

// An own list keeps the language given at its import; any other category name, even an unknown
// one, gets the language of the loaded word lists.
std::string WordSearchController::LanguageOf(const std::string& categoryName) const {
  if (IsOwnCategory(categoryName))
    for (const auto& list : ownLists_.Lists())
      if (list.name == categoryName) return list.language;
  return WordsLanguage();
}

std::string WordSearchController::ActiveLanguage() const {
  return activeCategory ? LanguageOf(activeCategory->categoryName) : WordsLanguage();
}

// Finds the filter words for a language, falling back to English for a code the content does not
// list. The shared pointer keeps a list alive for its holder even when UseWordListsOfLanguage
// installs another one.
std::shared_ptr<const std::vector<std::u16string>> WordSearchController::FilterWordsFor(
    const std::string& language) const {
  const auto& languages = content_.languages;
  auto lang = std::find_if(languages.begin(), languages.end(),
                           [&](const catalog::LanguageInfo& l) { return l.code == language; });
  if (lang == languages.end())
    lang = std::find_if(languages.begin(), languages.end(), [](const catalog::LanguageInfo& l) { return l.code == "en"; });
  if (lang == languages.end() || lang->code == WordsLanguage()) return filterWords;
  // Each further language is read from its file once and then kept. The key is the code that was
  // resolved, so an unknown code that fell back to English shares the entry of "en".
  auto& kept = otherFilterWords_[lang->code];
  if (!kept) {
    auto words = std::make_shared<std::vector<std::u16string>>();
    for (const auto& w : LoadFilterWordFile(content_.contentDir, lang->filterWordsFile))
      words->push_back(utf::FromUtf8Lenient(w));
    kept = std::move(words);
  }
  return kept;
}

// An own list draws its fill letters from its own words, since it may be in another language than
// randomCharacters.
std::u16string WordSearchController::FillLettersOf(const std::string& categoryName) const {
  return IsOwnCategory(categoryName) ? LetterPool(WordsOf(categoryName)) : randomCharacters;
}

// An empty language means the one the game is shown in. A refused import leaves the categories as
// they were and raises no event; the report carries the reason.
ImportReport WordSearchController::ImportWordList(const std::string& text, const std::string& name,
                                                  const std::string& language) {
  const std::string code = language.empty() ? Language() : language;
  ImportReport report = ownLists_.Import(text, name, code, difficultyInfos, *FilterWordsFor(code), CategoryNames());
  if (report.accepted) {
    Log::Info("[WordSearchController] Own word list \"{}\" added: {} words, {} refused.", report.name, report.taken,
              report.refused.size());
    RebuildOwnCategories();
    // Raised after the rebuild, so that handlers read the finished list.
    InvokeEvent(OnCategoriesChanged);
  } else {
    Log::Warning("[WordSearchController] Own word list refused: {}", report.refusal);
  }
  return report;
}

// Returns an empty string on success and otherwise the text of the error, in which case nothing is
// rebuilt.
std::string WordSearchController::RenameOwnList(const std::string& categoryName, const std::string& newName) {
  const auto& lists = ownLists_.Lists();
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].name != categoryName) continue;
    std::string error = ownLists_.Rename(i, newName, CategoryNames());
    if (!error.empty()) return error;
    // No removed index is passed because a rename moves no list: an active board finds its
    // category at the same place under the new name.
    RebuildOwnCategories();
    InvokeEvent(OnCategoriesChanged);
    return {};
  }
  return "There is no own list called \"" + categoryName + "\".";
}

bool WordSearchController::RemoveOwnList(const std::string& categoryName) {
  const auto& lists = ownLists_.Lists();
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].name != categoryName) continue;
    if (!ownLists_.Remove(i)) return false;
    // The index is passed on because the list is already gone from ownLists_; with it the rebuild
    // can tell whether the active board belonged to that list.
    RebuildOwnCategories(i);
    InvokeEvent(OnCategoriesChanged);
    return true;
  }
  return false;
}
