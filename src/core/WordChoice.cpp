// Choosing a board's words by length groups.
#include "core/WordChoice.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Utf.h"

std::vector<std::u16string> ChooseBoardWords(std::vector<std::u16string> candidates, size_t maxWords, int divider,
                                             const std::function<int(int)>& draw,
                                             const std::function<void(WordGroups&)>& shuffleGroups) {
  std::vector<std::u16string> chosen;
  if (divider > 0) {
    WordGroups groups;
    for (auto& w : candidates) {
      // A new group starts whenever the length differs from the last group's, so unsorted
      // candidates would spread one length over several groups.
      if (groups.empty() || groups.back().front().size() != w.size()) groups.emplace_back();
      groups.back().push_back(std::move(w));
    }
    const size_t perStep = groups.size() / static_cast<size_t>(divider);
    shuffleGroups(groups);
    while (chosen.size() < maxWords) {
      size_t emptyCount = 0;
      for (size_t g = 0; g < groups.size() && chosen.size() < maxWords; ++g) {
        auto& group = groups[g];
        if (group.empty()) {
          ++emptyCount;
          continue;
        }
        // With 7 groups and divider 3, perStep is 2 and the quotas are 1, 1, 2, 2, 3, 3, 4. Fewer
        // groups than divider make perStep 0, and each gives one word.
        const size_t quota = perStep == 0 ? 1 : g / perStep + 1;
        for (size_t n = 0; n < quota && !group.empty() && chosen.size() < maxWords; ++n) {
          const auto k = static_cast<size_t>(draw(static_cast<int>(group.size())));
          std::u16string word = std::move(group[k]);
          group.erase(group.begin() + static_cast<long>(k));
          // A duplicate has already left its group, so it uses up a turn of the quota and the loop
          // still ends.
          if (std::find(chosen.begin(), chosen.end(), word) != chosen.end()) {
            Log::Info(" duplicate word " + utf::ToUtf8(word));
          } else {
            chosen.push_back(std::move(word));
          }
        }
      }
      // Groups count as empty only on arrival, so a further round may be needed to notice that the
      // last word is gone.
      if (emptyCount == groups.size()) break;
    }
  } else {
    while (chosen.size() < maxWords && !candidates.empty()) {
      const auto k = static_cast<size_t>(draw(static_cast<int>(candidates.size())));
      chosen.push_back(std::move(candidates[k]));
      // Erasing closes the gap the move left, so an emptied slot is never drawn.
      candidates.erase(candidates.begin() + static_cast<long>(k));
    }
  }
  return chosen;
}
