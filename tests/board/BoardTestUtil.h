#pragma once
// Independent, deliberately naive checks of finished boards.
#include <string>
#include <vector>

#include "board/Board.h"

namespace boardtest {

inline const int kDirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

inline bool Inside(const Board& b, int r, int c) { return r >= 0 && r < b.rowSize && c >= 0 && c < b.columnSize; }

// The letters read from (r, c) along (dr, dc) for n cells, or "" when the line leaves the board.
inline std::u16string ReadLine(const Board& b, int r, int c, int dr, int dc, int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    const int rr = r + i * dr, cc = c + i * dc;
    if (!Inside(b, rr, cc)) return u"";
    s += b.boardCharacters[rr][cc];
  }
  return s;
}

// Whether the line from (r, c) along (dr, dc) reads w, wholly on the board.
inline bool LineReads(const Board& b, int r, int c, int dr, int dc, const std::u16string& w) {
  const int n = static_cast<int>(w.size());
  if (!Inside(b, r, c) || !Inside(b, r + (n - 1) * dr, c + (n - 1) * dc)) return false;
  for (int i = 0; i < n; ++i)
    if (b.boardCharacters[r + i * dr][c + i * dc] != w[i]) return false;
  return true;
}

// Whether some filter word (without blanks) reads along a line through cell (r, c).
inline bool NaiveReadableThrough(const Board& b, const std::vector<std::u16string>& filters, int r, int c) {
  if (b.boardCharacters[r][c] == u' ') return false;
  for (const auto& f : filters) {
    if (f.empty() || f.find(u' ') != std::u16string::npos) continue;
    const int n = static_cast<int>(f.size());
    for (const auto& d : kDirs)
      for (int t = 0; t < n; ++t)
        if (LineReads(b, r - t * d[0], c - t * d[1], d[0], d[1], f)) return true;
  }
  return false;
}

// The first filter word readable anywhere on the board, or "".
inline std::u16string FirstReadableFilterWord(const Board& b, const std::vector<std::u16string>& filters) {
  for (const auto& f : filters) {
    if (f.empty() || f.find(u' ') != std::u16string::npos) continue;
    for (int r = 0; r < b.rowSize; ++r)
      for (int c = 0; c < b.columnSize; ++c)
        for (const auto& d : kDirs)
          if (LineReads(b, r, c, d[0], d[1], f)) return f;
  }
  return u"";
}

}  // namespace boardtest
