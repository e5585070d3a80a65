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
};

struct SheetOptions {
  enum class Paper { A4, Letter };
  Paper paper = Paper::A4;
  bool answers = false;
  std::string title = "Word Search";
};

// Empty on success, else what went wrong.
std::string WritePuzzleSheets(const std::string& pdfPath, const std::vector<SheetPuzzle>& puzzles,
                              const SheetOptions& options);

// Frees the font caches cairo and fontconfig keep for the process; once, after the last sheet.
void ReleaseSheetFonts();
