#pragma once
// A request to the board creator. Belongs to the one generation it was made for.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BoardConfig {
  using WordList = std::vector<std::u16string>;

  int32_t rowSize = 0;
  int32_t columnSize = 0;
  WordList words;  // reordered in place (longest first) by the generation
  // Shared with the controller and only read; null means no filter words.
  std::shared_ptr<const WordList> filterWords;
  std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
  int64_t algoTimeoutInMilliseconds = 2000;
  // Set for a repeatable board; otherwise the generation seeds itself from the clock.
  std::optional<uint64_t> seed;

  BoardConfig() = default;

  void SetFilterWords(WordList list) { filterWords = std::make_shared<const WordList>(std::move(list)); }
  const WordList& FilterWordList() const;
};
