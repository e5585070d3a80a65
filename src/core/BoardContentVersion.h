#pragma once
// The content version a board code carries: a fingerprint of everything that shapes a
// board made from a code (modes' word order, difficulties, the shipped categories and
// their cleaned words, filter words, fill letters, the generator's own version). Two
// builds agree on a code's board exactly when they agree on this.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CatalogTypes.h"

// Raised whenever a change to word choice or generation makes the same code give another board.
inline constexpr uint32_t kBoardGeneratorVersion = 1;

uint32_t BoardContentVersion(const std::vector<catalog::ModeInfo>& modes,
                             const std::vector<catalog::DifficultyInfo>& difficulties,
                             const std::vector<catalog::CategoryInfo>& shippedCategories,
                             const std::function<const std::vector<std::u16string>&(const std::string&)>& wordsOf,
                             const std::vector<std::u16string>& filterWords, const std::u16string& randomCharacters,
                             int lengthChoiceDivider);
