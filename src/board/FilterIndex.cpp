#include "board/FilterIndex.h"

#include "board/FilterGrid.h"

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

FilterIndex::FilterIndex(const WordList& filterWords) {
  // A filter word holding the blank can never be read (a blank never matches), and an
  // empty one has no letter to match; duplicates add nothing.
  std::unordered_set<std::u16string_view> seen;
  std::vector<std::u16string_view> words;
  for (const auto& f : filterWords) {
    if (f.empty() || f.find(kBlank) != std::u16string::npos) continue;
    if (!seen.insert(f).second) continue;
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
  for (auto w : words) {
    std::u16string forward(w), backward(w.rbegin(), w.rend());
    if (orientedSeen.insert(forward).second) oriented.push_back(std::move(forward));
    if (orientedSeen.insert(backward).second) oriented.push_back(std::move(backward));
  }

  // Codes for the letters of the longer words, 0 for every other letter and the blank.
  codes_.assign(65536, 0);
  std::vector<char16_t> alphabet;
  for (const auto& w : oriented)
    for (char16_t ch : w)
      if (!present_.test(ch)) {
        present_.set(ch);
        alphabet.push_back(ch);
      }
  std::sort(alphabet.begin(), alphabet.end());
  for (size_t i = 0; i < alphabet.size(); ++i) codes_[alphabet[i]] = static_cast<uint8_t>(1 + i % (kCodes - 1));
  next_.assign(kCodes * kCodes, Next{});
  pairs_.assign(kCodes, 0);
  for (const auto& w : oriented) {
    if (w.size() == 2) pairs_[codes_[w[0]]] |= uint32_t{1} << codes_[w[1]];
    for (size_t t = 0; t + 2 < w.size(); ++t) {
      const size_t a = codes_[w[t]], b = codes_[w[t + 1]], c = codes_[w[t + 2]];
      next_[(a << kCodeBits) | b].after |= uint32_t{1} << c;
      if (t == 0) next_[(a << kCodeBits) | b].afterStart |= uint32_t{1} << c;
      if (t + 3 == w.size()) next_[(b << kCodeBits) | c].beforeEnd |= uint32_t{1} << a;
    }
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
    for (uint32_t t = 0; t < len; ++t) {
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
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.key < b.key; });

  size_t keys = 0;
  for (size_t i = 0; i < raw.size(); ++i) keys += (i == 0 || raw[i].key != raw[i - 1].key);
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

template <typename Grid>
bool FilterIndex::ThroughAlong(const Grid& grid, int64_t row, int64_t col, int dr, int dc) const {
  const int64_t rows = grid.Rows(), cols = grid.Cols();
  auto letter = [&](int64_t r, int64_t c) {
    return (r >= 0 && r < rows && c >= 0 && c < cols) ? grid.At(r, c) : kBlank;
  };
  const char16_t c = grid.At(row, col);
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
  return false;
}

template <typename Grid>
bool FilterIndex::Through(const Grid& grid, int64_t row, int64_t col) const {
  const char16_t c = grid.At(row, col);
  if (c == kBlank) return false;
  if (single_.test(c)) return true;
  if (!present_.test(c)) return false;
  for (const auto& d : kForward)
    if (ThroughAlong(grid, row, col, d[0], d[1])) return true;
  return false;
}

bool FilterIndex::ReadableThrough(const Board& board, const FilterGrid& grid, const Position& p) const {
  if (!board.Contains(p)) return false;
  const char16_t letter = board.boardCharacters[static_cast<size_t>(p.row)][static_cast<size_t>(p.col)];
  if (letter == kBlank) return false;
  if (single_.test(letter)) return true;
  const uint8_t* cell = grid.Cell(p.row, p.col);
  const size_t x = *cell;
  if (x == 0) return false;
  // Any line of three or more letters through the cell holds one of its three runs of
  // three; a margin or blank cell has code 0, which no run holds. Only a run some filter
  // word holds is looked up, by its letters.
  // All twelve runs are tested before any branch: most cells hold none, and a branch on
  // each would be mispredicted as often as the letters are random.
  const auto& steps = grid.Steps();
  uint32_t any = 0;
  for (size_t d = 0; d < 4; ++d) {
    const ptrdiff_t s = steps[d];
    const size_t b1 = cell[-s], a1 = cell[s];
    const Next& before = NextOf(b1, x);
    any |= (before.after >> a1) | (NextOf(x, a1).afterStart >> cell[2 * s]) | (before.beforeEnd >> cell[-2 * s]);
  }
  if (hasTwoLetterWords_)
    for (const ptrdiff_t s : steps) any |= (pairs_[x] >> cell[s]) | (pairs_[cell[-s]] >> x);
  if ((any & 1) == 0) return false;
  return ThroughAlongRuns(board, grid, p);
}

bool FilterIndex::ThroughAlongRuns(const Board& board, const FilterGrid& grid, const Position& p) const {
  const BoardGrid g{board};
  const int64_t row = p.row, col = p.col;
  const char16_t letter = g.At(row, col);
  const uint8_t* cell = grid.Cell(p.row, p.col);
  const size_t x = *cell;
  for (size_t d = 0; d < 4; ++d) {
    const ptrdiff_t s = grid.Steps()[d];
    const int dr = kForward[d][0], dc = kForward[d][1];
    const size_t b1 = cell[-s], a1 = cell[s];
    const Next& before = NextOf(b1, x);
    // A neighbour with a code is on the board and not blank.
    auto at = [&](int64_t k) { return g.At(row + k * dr, col + k * dc); };
    if (Has(before.after, a1) && AnyVerifies(g, Key(kMiddle, at(-1), letter, at(1)), row, col, dr, dc)) return true;
    if (Has(NextOf(x, a1).afterStart, cell[2 * s]) &&
        AnyVerifies(g, Key(kFirst, letter, at(1), at(2)), row, col, dr, dc))
      return true;
    if (Has(before.beforeEnd, cell[-2 * s]) && AnyVerifies(g, Key(kLast, at(-2), at(-1), letter), row, col, dr, dc))
      return true;
    if (hasTwoLetterWords_) {
      if (Has(pairs_[x], a1) && AnyVerifies(g, Key(kFirstOfTwo, letter, at(1)), row, col, dr, dc)) return true;
      if (Has(pairs_[b1], x) && AnyVerifies(g, Key(kLastOfTwo, at(-1), letter), row, col, dr, dc)) return true;
    }
  }
  return false;
}

// The Contains test must come first, because Through reads the cell at once.
bool FilterIndex::ReadableThrough(const Board& board, const Position& p) const {
  if (!board.Contains(p)) return false;
  return Through(BoardGrid{board}, p.row, p.col);
}

bool FilterIndex::ContainsFilterWord(std::u16string_view word) const {
  if (Empty()) return false;
  // Each filter word read in word starts somewhere; filed both ways round, the start's
  // entries cover reading it backwards too.
  const WordGrid grid{word};
  const size_t n = word.size();
  for (size_t i = 0; i < n; ++i) {
    if (single_.test(word[i])) return true;
    if (i + 1 >= n) break;
    const size_t a = codes_[word[i]], b = codes_[word[i + 1]];
    const auto col = static_cast<int64_t>(i);
    if (hasTwoLetterWords_ && Has(pairs_[a], b) && AnyVerifies(grid, Key(kFirstOfTwo, word[i], word[i + 1]), 0, col, 0, 1))
      return true;
    if (i + 2 < n && Has(NextOf(a, b).afterStart, codes_[word[i + 2]]) &&
        AnyVerifies(grid, Key(kFirst, word[i], word[i + 1], word[i + 2]), 0, col, 0, 1))
      return true;
  }
  return false;
}
