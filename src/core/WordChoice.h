#pragma once
// Choosing a board's words from a category's candidates by length groups: the groups are
// shuffled, then visited in turn, later groups giving more words per round, until the
// board has its words or every group is empty.
#include <functional>
#include <string>
#include <vector>

using WordGroups = std::vector<std::vector<std::u16string>>;

// candidates: sorted by length. draw(n): uniform in [0, n). shuffleGroups: shuffles in place.
// divider 0 draws from the whole list instead.
std::vector<std::u16string> ChooseBoardWords(std::vector<std::u16string> candidates, size_t maxWords, int divider,
                                             const std::function<int(int)>& draw,
                                             const std::function<void(WordGroups&)>& shuffleGroups);
