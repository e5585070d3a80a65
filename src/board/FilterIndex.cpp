#include "board/FilterIndex.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace {

constexpr char16_t kBlank = u' ';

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

constexpr int kDirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

uint64_t Hash(uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 17; }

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

  struct Raw {
    uint64_t key;
    bool last;
    Entry entry;
  };
  std::vector<Raw> raw;
  size_t total = 0;
  for (auto w : words) total += w.size();
  chars_.reserve(total);
  raw.reserve(total);
  for (auto w : words) {
    const auto text = static_cast<uint32_t>(chars_.size());
    chars_.append(w);
    const auto len = static_cast<uint32_t>(w.size());
    for (uint32_t t = 0; t < len; ++t) {
      present_.set(w[t]);
      if (t + 1 < len)
        raw.push_back({Key(w[t], w[t + 1]), false, {text, len, t}});
      else
        raw.push_back({Key(w[t], w[t - 1]), true, {text, len, t}});
    }
  }
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) {
    return a.key != b.key ? a.key < b.key : (!a.last && b.last);
  });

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
    s.nextBegin = static_cast<uint32_t>(entries_.size());
    for (; i < raw.size() && raw[i].key == key && !raw[i].last; ++i) entries_.push_back(raw[i].entry);
    s.nextCount = static_cast<uint32_t>(entries_.size()) - s.nextBegin;
    s.prevBegin = static_cast<uint32_t>(entries_.size());
    for (; i < raw.size() && raw[i].key == key; ++i) entries_.push_back(raw[i].entry);
    s.prevCount = static_cast<uint32_t>(entries_.size()) - s.prevBegin;
  }
}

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
  std::erase_if(cache, [](const Cached& c) { return c.list.expired(); });
  for (const auto& c : cache)
    if (c.address == filterWords.get() && c.list.lock() == filterWords) return c.index;
  // Built under the lock so concurrent generations on a new list build it once.
  auto index = std::make_shared<const FilterIndex>(*filterWords);
  constexpr size_t kMaxLists = 8;
  if (cache.size() >= kMaxLists) cache.erase(cache.begin());
  cache.push_back({filterWords, filterWords.get(), index});
  return index;
}

const FilterIndex::Slot* FilterIndex::Find(uint64_t key) const {
  uint64_t h = Hash(key) & mask_;
  while (true) {
    const Slot& s = slots_[h];
    if (s.key == key) return &s;
    if (s.key == kEmptyKey) return nullptr;
    h = (h + 1) & mask_;
  }
}

template <typename Grid>
bool FilterIndex::Verify(const Grid& grid, const Entry& e, int64_t row, int64_t col, int dr, int dc) const {
  const int64_t t = e.offset;
  const int64_t last = static_cast<int64_t>(e.length) - 1;
  const int64_t r0 = row - t * dr, c0 = col - t * dc;
  const int64_t r1 = r0 + last * dr, c1 = c0 + last * dc;
  if (r0 < 0 || r0 >= grid.Rows() || c0 < 0 || c0 >= grid.Cols()) return false;
  if (r1 < 0 || r1 >= grid.Rows() || c1 < 0 || c1 >= grid.Cols()) return false;
  const char16_t* f = chars_.data() + e.text;
  for (int64_t i = 0; i <= last; ++i) {
    if (i == t) continue;
    if (grid.At(r0 + i * dr, c0 + i * dc) != f[i]) return false;
  }
  return true;
}

template <typename Grid>
bool FilterIndex::Through(const Grid& grid, int64_t row, int64_t col) const {
  const char16_t c = grid.At(row, col);
  if (c == kBlank) return false;
  if (single_.test(c)) return true;
  if (!present_.test(c)) return false;
  for (const auto& d : kDirs) {
    const int64_t nr = row + d[0], nc = col + d[1];
    if (nr < 0 || nr >= grid.Rows() || nc < 0 || nc >= grid.Cols()) continue;
    const char16_t n = grid.At(nr, nc);
    if (n == kBlank) continue;
    const Slot* s = Find(Key(c, n));
    if (!s) continue;
    // The neighbour is the next letter of a line running in direction d ...
    for (uint32_t i = 0; i < s->nextCount; ++i)
      if (Verify(grid, entries_[s->nextBegin + i], row, col, d[0], d[1])) return true;
    // ... or the previous letter of a line that ends here, running against d.
    for (uint32_t i = 0; i < s->prevCount; ++i)
      if (Verify(grid, entries_[s->prevBegin + i], row, col, -d[0], -d[1])) return true;
  }
  return false;
}

bool FilterIndex::ReadableThrough(const Board& board, const Position& p) const {
  if (!board.Contains(p)) return false;
  return Through(BoardGrid{board}, p.row, p.col);
}

bool FilterIndex::ContainsFilterWord(std::u16string_view word) const {
  if (Empty()) return false;
  const WordGrid grid{word};
  for (int64_t i = 0; i < grid.Cols(); ++i)
    if (Through(grid, 0, i)) return true;
  return false;
}
