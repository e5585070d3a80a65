#pragma once
// Printable puzzle sheets: one PDF page per puzzle (title line, code, letters centred in
// a clear grid, the sorted word list in columns) and, when asked, an answer page per
// puzzle with every word ringed as a capsule. Drawn with cairo.
#include <string>
#include <vector>

#include "board/Board.h"

struct SheetPuzzle {
  Board board;
  std::string code;    // empty when the puzzle has no board code
  std::string detail;  // e.g. "Animals · Easy"
  std::string language;  // of the words: their capitals follow its rules
};

struct SheetOptions {
  enum class Paper { A4, Letter };
  Paper paper = Paper::A4;
  bool answers = false;
  std::string title = "Word Search";
  // A title line holds a few dozen characters; far longer is no title.
  static constexpr size_t kMaxTitleLength = 200;
};

// Why title cannot head a page (not UTF-8, longer than kMaxTitleLength), else empty.
std::string TitleProblem(const std::string& title);

// The whole PDF into pdf. Empty on success, else what went wrong (pdf is then empty).
std::string RenderPuzzleSheets(const std::vector<SheetPuzzle>& puzzles, const SheetOptions& options, std::string& pdf);

// Frees the font caches cairo and fontconfig keep for the process; once, after the last sheet.
void ReleaseSheetFonts();
