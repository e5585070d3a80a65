/*
 * Answers whether a filter word can be read through a given cell, without trying every word. The
 * constructor files each word, forwards and backwards, once per letter, under a key made of that
 * letter and its neighbours. A query builds the same keys from the letters around the cell, looks
 * them up in a hash table and compares the full line for each entry found. Boards and single words
 * share this search through small grid adapters. For keeps finished indexes in a cache guarded by
 * a mutex, so repeated generations on one list share the work.
 */
#include "board/FilterIndex.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace {

// Has to equal BoardCreator::BlankChar, or unfilled cells would be read as letters.
constexpr char16_t kBlank = u' ';

// At does not check its range; callers test the coordinates first.
struct BoardGrid {
  const Board& b;
  int64_t Rows() const { return b.rowSize; }
  int64_t Cols() const { return b.columnSize; }
  char16_t At(int64_t r, int64_t c) const {
    return b.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)];
  }
};

// A word laid out as a single row, for the can-never-be-placed check.
struct WordGrid {
  std::u16string_view w;
  int64_t Rows() const { return 1; }
  int64_t Cols() const { return static_cast<int64_t>(w.size()); }
  char16_t At(int64_t, int64_t c) const { return w[static_cast<size_t>(c)]; }
};

// A filter word read against one of these is its reverse read along it.
constexpr int kForward[4][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}};

uint64_t Hash(uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 20; }
size_t KeyBit(uint64_t key) { return static_cast<size_t>((key * 0xC2B2AE3D27D4EB4Full) >> 48); }

}  // namespace

// Works in stages: drop useless words, add the reversed forms, make one entry per letter, sort the
// entries by key, then build the table over the sorted runs.
FilterIndex::FilterIndex(const WordList& filterWords) {
  // A filter word holding the blank can never be read (a blank never matches), and an
  // empty one has no letter to match; duplicates add nothing.
  std::unordered_set<std::u16string_view> seen;
  std::vector<std::u16string_view> words;
  for (const auto& f : filterWords) {
    if (f.empty() || f.find(kBlank) != std::u16string::npos) continue;
    if (!seen.insert(f).second) continue;
    // A single letter is readable wherever it stands, so a set membership test replaces the keys.
    if (f.size() == 1) {
      if (!single_.test(f[0])) ++singleCount_;
      single_.set(f[0]);
      continue;
    }
    words.push_back(f);
  }

  // Both ways round; a palindrome, or a word that is another's reverse, is filed once.
  std::vector<std::u16string> oriented;
  std::unordered_set<std::u16string> orientedSeen;
  // Filing "abc" also as "cba" lets a query scan four directions instead of eight. "level" is
  // filed once.
  for (auto w : words) {
    std::u16string forward(w), backward(w.rbegin(), w.rend());
    if (orientedSeen.insert(forward).second) oriented.push_back(std::move(forward));
    if (orientedSeen.insert(backward).second) oriented.push_back(std::move(backward));
  }

  struct Raw {
    uint64_t key;
    Entry entry;
  };
  std::vector<Raw> raw;
  size_t total = 0;
  for (const auto& w : oriented) total += w.size();
  chars_.reserve(total);
  raw.reserve(total);
  for (const auto& w : oriented) {
    const auto text = static_cast<uint32_t>(chars_.size());
    chars_.append(w);
    const auto len = static_cast<uint32_t>(w.size());
    hasTwoLetterWords_ |= len == 2;
    // For "rain" the entries are first (r,a,i), middle (r,a,i), middle (a,i,n) and last (a,i,n).
    // The kind in the key keeps the equal triples apart.
    for (uint32_t t = 0; t < len; ++t) {
      present_.set(w[t]);
      uint64_t key;
      if (len == 2)
        key = t == 0 ? Key(kFirstOfTwo, w[0], w[1]) : Key(kLastOfTwo, w[0], w[1]);
      else if (t == 0)
        key = Key(kFirst, w[0], w[1], w[2]);
      else if (t + 1 == len)
        key = Key(kLast, w[t - 2], w[t - 1], w[t]);
      else
        key = Key(kMiddle, w[t - 1], w[t], w[t + 1]);
      raw.push_back({key, {text, len, t}});
    }
  }
  // Brings equal keys together, so each slot can describe its entries by a begin and a count.
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.key < b.key; });

  size_t keys = 0;
  for (size_t i = 0; i < raw.size(); ++i) keys += (i == 0 || raw[i].key != raw[i - 1].key);
  // A power of two lets mask_ replace a modulo, and the table stays at most half full: 9 keys need
  // 18 places and get 32. The empty slots are what ends a failed search in Find.
  size_t size = 16;
  while (size < keys * 2) size *= 2;
  slots_.assign(size, Slot{});
  mask_ = size - 1;

  entries_.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    const uint64_t key = raw[i].key;
    uint64_t h = Hash(key) & mask_;
    while (slots_[h].key != kEmptyKey) h = (h + 1) & mask_;
    Slot& s = slots_[h];
    s.key = key;
    keyBits_.set(KeyBit(key));
    s.begin = static_cast<uint32_t>(entries_.size());
    for (; i < raw.size() && raw[i].key == key; ++i) entries_.push_back(raw[i].entry);
    s.count = static_cast<uint32_t>(entries_.size()) - s.begin;
  }
}

// The cache recognises the list object, not its contents, so an equal list at another address gets
// its own index. The list must not change once it is indexed.
std::shared_ptr<const FilterIndex> FilterIndex::For(const std::shared_ptr<const WordList>& filterWords) {
  static const auto none = std::make_shared<const FilterIndex>(WordList{});
  if (!filterWords || filterWords->empty()) return none;

  struct Cached {
    std::weak_ptr<const WordList> list;
    const WordList* address;
    std::shared_ptr<const FilterIndex> index;
  };
  static std::mutex mutex;
  static std::vector<Cached> cache;

  std::lock_guard lock(mutex);
  // The cache holds lists weakly and does not keep them alive. Dead entries go first, since a new
  // list may reuse an old address.
  std::erase_if(cache, [](const Cached& c) { return c.list.expired(); });
  for (const auto& c : cache)
    if (c.address == filterWords.get() && c.list.lock() == filterWords) return c.index;
  // Built under the lock so concurrent generations on a new list build it once.
  auto index = std::make_shared<const FilterIndex>(*filterWords);
  constexpr size_t kMaxLists = 8;
  // A ninth list pushes out the entry added earliest. Generations already using that index keep it
  // alive through their own pointer.
  if (cache.size() >= kMaxLists) cache.erase(cache.begin());
  cache.push_back({filterWords, filterWords.get(), index});
  return index;
}

// Probes forward just as the constructor did when inserting; an empty slot proves that the key is
// absent.
const FilterIndex::Slot* FilterIndex::Find(uint64_t key) const {
  uint64_t h = Hash(key) & mask_;
  while (true) {
    const Slot& s = slots_[h];
    if (s.key == key) return &s;
    if (s.key == kEmptyKey) return nullptr;
    h = (h + 1) & mask_;
  }
}

// Tests each word filed under key by laying it so that its letter at offset falls on the cell. For
// offset 1 and length 4 at column 5, going right, it spans columns 4 to 7.
template <typename Grid>
bool FilterIndex::AnyVerifies(const Grid& grid, uint64_t key, int64_t row, int64_t col, int dr, int dc) const {
  // A clear bit rules the key out cheaply. A set bit may come from another key, so the lookup
  // still decides.
  if (!keyBits_.test(KeyBit(key))) return false;
  const Slot* s = Find(key);
  if (!s) return false;
  for (uint32_t k = 0; k < s->count; ++k) {
    const Entry& e = entries_[s->begin + k];
    const int64_t t = e.offset;
    const int64_t last = static_cast<int64_t>(e.length) - 1;
    const int64_t r0 = row - t * dr, c0 = col - t * dc;
    const int64_t r1 = r0 + last * dr, c1 = c0 + last * dc;
    // With both ends on the grid, every cell between them is too, so the comparison needs no range
    // checks.
    if (r0 < 0 || r0 >= grid.Rows() || c0 < 0 || c0 >= grid.Cols()) continue;
    if (r1 < 0 || r1 >= grid.Rows() || c1 < 0 || c1 >= grid.Cols()) continue;
    const char16_t* f = chars_.data() + e.text;
    bool all = true;
    // The key matched up to three letters around the cell; checking the whole line
    // again costs little next to keeping the cases apart.
    for (int64_t i = 0; i <= last && all; ++i)
      if (i != t) all = grid.At(r0 + i * dr, c0 + i * dc) == f[i];
    if (all) return true;
  }
  return false;
}

// In any word of two or more letters the cell is the first, a middle or the last one, and each
// role has its own key. All roles are tried in all four directions.
template <typename Grid>
bool FilterIndex::Through(const Grid& grid, int64_t row, int64_t col) const {
  const char16_t c = grid.At(row, col);
  if (c == kBlank) return false;
  if (single_.test(c)) return true;
  if (!present_.test(c)) return false;
  const int64_t rows = grid.Rows(), cols = grid.Cols();
  // Positions off the grid read as blank, so the edge ends a word just as an unfilled cell does.
  auto letter = [&](int64_t r, int64_t c) {
    return (r >= 0 && r < rows && c >= 0 && c < cols) ? grid.At(r, c) : kBlank;
  };
  for (const auto& d : kForward) {
    const int dr = d[0], dc = d[1];
    const char16_t before = letter(row - dr, col - dc), after = letter(row + dr, col + dc);
    if (after != kBlank) {
      const char16_t after2 = letter(row + 2 * dr, col + 2 * dc);
      if (after2 != kBlank && AnyVerifies(grid, Key(kFirst, c, after, after2), row, col, dr, dc)) return true;
      if (before != kBlank && AnyVerifies(grid, Key(kMiddle, before, c, after), row, col, dr, dc)) return true;
      if (hasTwoLetterWords_ && AnyVerifies(grid, Key(kFirstOfTwo, c, after), row, col, dr, dc)) return true;
    }
    if (before != kBlank) {
      const char16_t before2 = letter(row - 2 * dr, col - 2 * dc);
      if (before2 != kBlank && AnyVerifies(grid, Key(kLast, before2, before, c), row, col, dr, dc)) return true;
      if (hasTwoLetterWords_ && AnyVerifies(grid, Key(kLastOfTwo, before, c), row, col, dr, dc)) return true;
    }
  }
  return false;
}

// The Contains test must come first, because Through reads the cell at once.
bool FilterIndex::ReadableThrough(const Board& board, const Position& p) const {
  if (!board.Contains(p)) return false;
  return Through(BoardGrid{board}, p.row, p.col);
}

// Tries every letter of the word as the cell. Since the index holds both orientations, a reversed
// filter word is found as well.
bool FilterIndex::ContainsFilterWord(std::u16string_view word) const {
  if (Empty()) return false;
  const WordGrid grid{word};
  for (int64_t i = 0; i < grid.Cols(); ++i)
    if (Through(grid, 0, i)) return true;
  return false;
}
