// Loading and cleaning the categories' word files.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/WordFile.h"
#include "core/WordSearchController.h"
#include "platform/ContentLimits.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Utf.h"


// Fills the word map for the shipped categories. Each list replaces what the map held under that
// category name, so a second call reloads the lists instead of appending to them.
void WordSearchController::LoadAllCategoryWords() {
  // The overall bounds: every difficulty's lengths together.
  int maxLength = 0;
  // Starts high so that std::min takes over the first difficulty's value. Difficulties of 3 to 8
  // and 5 to 12 letters give the bounds 3 and 12.
  int minLength = 100;
  for (const auto& d : difficultyInfos) {
    maxLength = std::max(maxLength, d.maxWordLength);
    minLength = std::min(minLength, d.minWordLength);
  }
  // Own lists were cleaned on import and keep their words (RebuildOwnCategories).
  for (size_t i = 0; i < shippedCategoryCount_ && i < categoryInfos.size(); ++i) {
    const auto& category = categoryInfos[i];
    allCategoryWords[category.categoryName] = LoadCategoryWords(category, minLength, maxLength);
  }
}

std::vector<std::u16string> WordSearchController::LoadCategoryWords(const CategoryInfo& category, int minLength,
                                                                    int maxLength) const {
  std::vector<std::u16string> words;
  if (category.wordsFile.empty()) return words;
  std::string path = category.wordsFile;
  // A leading slash marks an absolute path, which is kept. The early return on an empty name is
  // what makes front() valid here.
  if (!content_.contentDir.empty() && path.front() != '/') path = content_.contentDir + "/" + path;
  RegularFileRead read = ReadRegularFile(path, content_limits::kWordFileBytes);
  if (!read.text) {
    Log::Error("[WordSearchController] Cannot read the word file of category {}: {} {}", category.categoryName, path,
               read.problem);
    // An unreadable file yields an empty list, so the category keeps its entry in the map.
    return words;
  }
  return CleanWordFileText(*read.text, path, category.categoryName, minLength, maxLength, *filterWords);
}
