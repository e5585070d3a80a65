// Printable puzzle sheets drawn with cairo into a PDF.
#include "print/PuzzleSheet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/Utf.h"
#include "playfield/TextCase.h"

namespace {
constexpr double kMargin = 42.0;  // points: 15 mm, inside every printer's unprintable edge
// The title size also fixes the header's height, and kListSize is only the starting size: Plan may
// shrink the list's type.
constexpr double kTitleSize = 18, kDetailSize = 10, kListSize = 12;
constexpr double kMaxCell = 34;
constexpr const char* kFont = "DejaVu Sans";

struct Page {
  double width, height;
};

std::string Upper(const std::u16string& w, const std::string& language) {
  return utf::ToUtf8(textcase::ToUpper(w, language));
}

// Measures with the font currently set on cr, so Font must be called first. The advance is used
// instead of the inked width, so spaces at the ends count too.
double TextWidth(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  return te.x_advance;
}

void Font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Text fitted into width: smaller type first, then cut with an ellipsis. The cut is
// found by halving, so a long text is measured a few dozen times, not once per character.
void ShowFitted(cairo_t* cr, std::string s, double x, double y, double width, double size, bool bold,
                bool alignRight = false) {
  Font(cr, size, bold);
  double w = TextWidth(cr, s);
  if (w > width) {
    // Type shrinks to no less than 70 percent. At size 18 in a width of 400, a text 500 wide is
    // set at 14.4, while one 800 wide would need 9, stops at 12.6 and goes on to be cut.
    const double smaller = std::max(size * 0.7, size * width / w);
    Font(cr, smaller, bold);
    w = TextWidth(cr, s);
    if (w > width) {
      const std::u16string u = utf::FromUtf8Lenient(s);
      auto cut = [&u](size_t keep) {
        // Never half a surrogate pair.
        if (keep > 0 && keep < u.size() && u[keep - 1] >= 0xD800 && u[keep - 1] <= 0xDBFF) --keep;
        return utf::ToUtf8(u.substr(0, keep)) + "…";
      };
      // For 40 units the first probe is 20; if that fits the range becomes [20, 40) and the next
      // probe is 30. A prefix of one unit is taken as fitting without being measured, so the loop
      // ends even in a very narrow column.
      size_t fits = 1, tooLong = u.size();  // the longest kept prefix that fits lies in [fits, tooLong)
      while (tooLong - fits > 1) {
        const size_t mid = fits + (tooLong - fits) / 2;
        if (TextWidth(cr, cut(mid)) <= width) fits = mid;
        else tooLong = mid;
      }
      s = cut(fits);
      w = TextWidth(cr, s);
    }
  }
  // y is the baseline. Right alignment uses the width measured last, after any shrinking or
  // cutting.
  cairo_move_to(cr, alignRight ? x + width - w : x, y);
  cairo_show_text(cr, s.c_str());
}

struct Layout {
  double gridX, gridY, cell;
  double listY, listSize, colWidth;
  int listCols, listRows;
};

// Shares the page between grid and list: the list is measured first, and the grid gets the height
// left over. Both pages of a puzzle use the same result, so the answers lie exactly over the
// puzzle's letters.
Layout Plan(cairo_t* cr, const Page& page, const Board& b, const std::vector<std::string>& words, bool withList) {
  Layout l{};
  const double contentW = page.width - 2 * kMargin;
  const double top = kMargin + kTitleSize + kDetailSize + 20;
  const double bottom = page.height - kMargin;
  l.listSize = kListSize;
  double listH = 0;
  // An empty list must skip the loop: clamp needs an upper bound of at least 1, and the row count
  // divides by the columns.
  if (withList && !words.empty()) {
    // Columns as many as fit; type shrinks until the list takes at most a third of the page.
    for (;;) {
      Font(cr, l.listSize, false);
      double widest = 0;
      for (const auto& w : words) widest = std::max(widest, TextWidth(cr, w));
      l.colWidth = widest + 2.0 * l.listSize;
      l.listCols = std::clamp(static_cast<int>(contentW / l.colWidth), 1, static_cast<int>(words.size()));
      // Columns spread out to fill the line, but to no more than one and a half times their need.
      // Two words needing 100 points each on A4 get 150, not 255, so a short list stays together.
      l.colWidth = std::min(contentW / l.listCols, l.colWidth * 1.5);
      // Rounds up, so 7 words in 3 columns take 3 rows.
      l.listRows = static_cast<int>((words.size() + static_cast<size_t>(l.listCols) - 1) / static_cast<size_t>(l.listCols));
      listH = l.listRows * l.listSize * 1.6 + 16;
      // On A4 the space below the header is about 710 points, a third of it about 237. At size 12
      // a row takes 19.2 points, so 11 rows plus the gap (227.2) pass and 12 rows (246.4) shrink
      // the type. Size 6 ends the loop even if the list is still too tall.
      if ((listH <= (bottom - top) / 3 && widest <= contentW) || l.listSize <= 6) break;
      l.listSize -= 1;
    }
  }
  const double gridH = bottom - top - listH;
  // At least 1, so an empty board cannot cause a division by zero.
  const int rows = std::max(1, b.rowSize), cols = std::max(1, b.columnSize);
  // Cells are square, so the tightest limit wins. Ten columns on A4 would allow 51 points each,
  // but kMaxCell holds them at 34, and gridX then centres the 340-point grid.
  l.cell = std::min({kMaxCell, contentW / cols, gridH / rows});
  l.gridX = kMargin + (contentW - l.cell * cols) / 2;
  l.gridY = top;
  l.listY = top + l.cell * rows + 16;
  return l;
}

void DrawHeader(cairo_t* cr, const Page& page, const std::string& title, const std::string& right,
                const std::string& detail) {
  const double contentW = page.width - 2 * kMargin;
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  Font(cr, kTitleSize * 0.7, false);
  // The right-hand text keeps its own width plus a little slack, up to a third of the line; the
  // title is fitted into what remains, less a gap of 8 points.
  const double rightW = std::min(contentW / 3, TextWidth(cr, right) + 4);
  ShowFitted(cr, title, kMargin, kMargin + kTitleSize, contentW - rightW - 8, kTitleSize, true);
  ShowFitted(cr, right, kMargin + contentW - rightW, kMargin + kTitleSize, rightW, kTitleSize * 0.7, false, true);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
  ShowFitted(cr, detail, kMargin, kMargin + kTitleSize + kDetailSize + 8, contentW, kDetailSize, false);
}

void DrawCapsules(cairo_t* cr, const Board& b, const Layout& l) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& p : b.wordPlacements) {
    // A word of n letters spans n - 1 steps between cell centres: 5 letters from column 2 with
    // horizontal direction 1 end at column 6, and with direction -1 a word runs to the left.
    const int last = static_cast<int>(p->word.size()) - 1;
    const double x0 = l.gridX + (p->startingPosition.col + 0.5) * l.cell;
    const double y0 = l.gridY + (p->startingPosition.row + 0.5) * l.cell;
    const double x1 = x0 + last * p->horizontalDirection * l.cell;
    const double y1 = y0 + last * p->verticalDirection * l.cell;
    // A ring: a dark round-ended band with a lighter one inside.
    cairo_set_line_width(cr, l.cell * 0.82);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // Two points narrower on the same path leaves a ring one point wide on each side.
    cairo_set_line_width(cr, l.cell * 0.82 - 2.0);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }
}

// Painted from back to front: capsules, lines, then letters, so the filled capsules do not hide
// the text. boardCharacters must hold at least rowSize rows of columnSize letters.
void DrawGrid(cairo_t* cr, const Board& b, const std::string& language, const Layout& l, bool capsules) {
  const int rows = b.rowSize, cols = b.columnSize;
  if (capsules) DrawCapsules(cr, b, l);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.8);
  cairo_set_line_width(cr, 0.5);
  // Only the inner lines; the outer edge follows as one heavier rectangle.
  for (int r = 1; r < rows; ++r) {
    cairo_move_to(cr, l.gridX, l.gridY + r * l.cell);
    cairo_rel_line_to(cr, cols * l.cell, 0);
  }
  for (int c = 1; c < cols; ++c) {
    cairo_move_to(cr, l.gridX + c * l.cell, l.gridY);
    cairo_rel_line_to(cr, 0, rows * l.cell);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, l.gridX, l.gridY, cols * l.cell, rows * l.cell);
  cairo_stroke(cr);

  Font(cr, l.cell * 0.58, true);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const char16_t ch = b.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const std::string s = Upper(std::u16string(1, ch), language);
      cairo_text_extents_t te;
      cairo_text_extents(cr, s.c_str(), &te);
      // Centred on the glyph's own box across, on the font's cap band up and down, so
      // every letter of a row shares one baseline.
      const double cx = l.gridX + (c + 0.5) * l.cell, cy = l.gridY + (r + 0.5) * l.cell;
      // cairo places text by its origin on the baseline, with y growing downwards. A glyph with
      // bearing 2 and width 10 therefore starts 7 to the left of the centre. The vertical shift
      // comes from the font's extents, not the glyph's.
      cairo_move_to(cr, cx - (te.x_bearing + te.width / 2), cy + (fe.ascent - fe.descent) / 2 - fe.descent * 0.15);
      cairo_show_text(cr, s.c_str());
    }
  }
}

void DrawWordList(cairo_t* cr, const std::vector<std::string>& words, const Layout& l, const Page& page) {
  const double contentW = page.width - 2 * kMargin;
  const double used = l.colWidth * l.listCols;
  const double x0 = kMargin + std::max(0.0, (contentW - used) / 2);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  for (size_t i = 0; i < words.size(); ++i) {
    // Words run down a column before the next begins: with 3 rows, index 7 lands in column 2, row
    // 1. listRows is 0 only for an empty list, for which this loop never runs.
    const int col = static_cast<int>(i) / l.listRows, row = static_cast<int>(i) % l.listRows;
    // One type size of each column is kept free as the gap to its neighbour.
    ShowFitted(cr, words[i], x0 + col * l.colWidth, l.listY + l.listSize + row * l.listSize * 1.6,
               l.colWidth - l.listSize, l.listSize, false);
  }
}

std::vector<std::string> SortedWords(const Board& b, const std::string& language) {
  std::vector<std::u16string> upper;
  // Capitals are made before sorting, so upper and lower case cannot split the order. The
  // comparison goes by UTF-16 code unit, not by a language's alphabet.
  for (const auto& w : b.usedWords) upper.push_back(textcase::ToUpper(w, language));
  std::sort(upper.begin(), upper.end());
  std::vector<std::string> out;
  for (const auto& w : upper) out.push_back(utf::ToUtf8(w));
  return out;
}
}  // namespace

void ReleaseSheetFonts() {
  // cairo goes first because its font caches hold fontconfig objects, which must be released
  // before FcFini. No cairo object may still be alive here.
  cairo_debug_reset_static_data();
  FcFini();
}

std::string TitleProblem(const std::string& title) {
  const auto u = utf::FromUtf8(title);
  if (!u) return "the title is not UTF-8 text";
  if (u->size() > SheetOptions::kMaxTitleLength)
    return "the title has " + std::to_string(u->size()) + " characters; at most " +
           std::to_string(SheetOptions::kMaxTitleLength) + " fit on a page";
  return {};
}

std::string RenderPuzzleSheets(const std::vector<SheetPuzzle>& puzzles, const SheetOptions& options, std::string& pdf) {
  pdf.clear();
  if (std::string problem = TitleProblem(options.title); !problem.empty()) return problem;
  const Page page = options.paper == SheetOptions::Paper::Letter ? Page{612, 792} : Page{595.28, 841.89};
  // Into memory: the file is written whole by the caller, so a failure never leaves half a PDF.
  cairo_write_func_t append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &pdf, page.width, page.height);
  // cairo returns an error surface instead of null, so its status can be read and it still has to
  // be destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    const std::string why = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return "cannot make the PDF: " + why;
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cairo_t* cr = cairo_create(surface);
  const std::string total = std::to_string(puzzles.size());
  for (size_t i = 0; i < puzzles.size(); ++i) {
    const SheetPuzzle& p = puzzles[i];
    const auto words = SortedWords(p.board, p.language);
    const std::string number = "Puzzle " + std::to_string(i + 1) + " of " + total;
    std::string detail = p.detail;
    detail += (detail.empty() ? "" : "  ·  ") + std::to_string(words.size()) + " words";
    detail += p.code.empty() ? "" : "  ·  Board code " + p.code + " (play it in the game: Enter a code)";

    // Planned once per puzzle and reused for the answer page.
    Layout l = Plan(cr, page, p.board, words, true);
    DrawHeader(cr, page, options.title, number, detail);
    DrawGrid(cr, p.board, p.language, l, false);
    DrawWordList(cr, words, l, page);
    cairo_show_page(cr);

    if (options.answers) {
      DrawHeader(cr, page, options.title + ": answers", number,
                 p.code.empty() ? p.detail : p.detail + "  ·  Board code " + p.code);
      DrawGrid(cr, p.board, p.language, l, true);
      DrawWordList(cr, words, l, page);
      cairo_show_page(cr);
    }
  }
  cairo_destroy(cr);
  // Finishing writes the remaining PDF data through append, so the status is read after it, and
  // before the surface is destroyed. pdf must stay in place until then.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    pdf.clear();
    return std::string("cannot make the PDF: ") + cairo_status_to_string(status);
  }
  return {};
}
