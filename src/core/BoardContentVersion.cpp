// The content version of board codes: FNV-1a over what shapes a board.
#include "core/BoardContentVersion.h"

namespace {
// Gathers everything into one running 64-bit value, so both the values and the order in which they
// are fed decide the result.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  // The byte goes in before the multiplication; swapping the two steps would change every result.
  void Byte(uint8_t b) { h = (h ^ b) * 1099511628211ull; }
  void Int(int64_t v) {
    // Shifting yields the lowest byte first whatever the machine's byte order, so platforms agree:
    // 258 feeds 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  void Text(const std::string& s) {
    // The length goes first so neighbouring texts cannot run together: "ab", "c" and "a", "bc"
    // feed different bytes.
    Int(static_cast<int64_t>(s.size()));
    for (char c : s) Byte(static_cast<uint8_t>(c));
  }
  void Text(const std::u16string& s) {
    Int(static_cast<int64_t>(s.size()));
    for (char16_t c : s) Int(c);
  }
};
}  // namespace

uint32_t BoardContentVersion(const std::vector<catalog::ModeInfo>& modes,
                             const std::vector<catalog::DifficultyInfo>& difficulties,
                             const std::vector<catalog::CategoryInfo>& shippedCategories,
                             const std::function<const std::vector<std::u16string>&(const std::string&)>& wordsOf,
                             const std::vector<std::u16string>& filterWords, const std::u16string& randomCharacters,
                             int lengthChoiceDivider) {
  Fnv f;
  f.Int(kBoardGeneratorVersion);
  f.Int(lengthChoiceDivider);
  for (const auto& m : modes) f.Int(static_cast<int>(m.sortType));
  for (const auto& d : difficulties) {
    for (int v : {d.boardRowSize, d.boardColumnSize, d.maxWords, d.minWordLength, d.maxWordLength}) f.Int(v);
  }
  for (const auto& c : shippedCategories) {
    f.Text(c.categoryName);
    for (const auto& w : wordsOf(c.categoryName)) f.Text(w);
  }
  for (const auto& w : filterWords) f.Text(w);
  f.Text(randomCharacters);
  // Folds the upper half into the lower, so all 64 bits influence the 32 that are kept.
  return static_cast<uint32_t>(f.h ^ (f.h >> 32));
}
