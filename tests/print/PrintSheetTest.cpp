// `wordsearch-cli print`: the PDF read back with poppler (pdftotext finds every word and
// code, pdfinfo the pages and paper) and rendered (pdftoppm: nothing near the page edge),
// and its refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"
#include "print/PuzzleSheet.h"

namespace {
namespace fs = std::filesystem;

// Both streams: the refusals are told on stderr.
Ran ShellBoth(const std::string& command) { return Shell(command + " 2>&1"); }
// The binary directory is a compile-time define, so the tests run the program from the build tree
// and not one found on PATH.
std::string Cli() { return std::string(WORDSEARCH_BINARY_DIR) + "/wordsearch-cli"; }
// Single quotes keep spaces and shell characters literal, so the text must not hold a single quote
// itself. A path can be passed directly because on POSIX it converts to std::string.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::vector<std::string> Codes(const std::string& out) {
  std::vector<std::string> codes;
  std::regex re("puzzle [0-9]+: ([2-9A-HJ-NP-Z]{10}(?:[2-9A-HJ-NP-Z]{5})?)\n");
  for (std::sregex_iterator it(out.begin(), out.end(), re), end; it != end; ++it) codes.push_back((*it)[1]);
  return codes;
}

// In the default C locale only ASCII letters change; the bytes of a multi-byte UTF-8 letter stay
// as they are. The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Darkest grey level found within `band` pixels of the edge, over every page rendered.
int DarkestNearEdge(const fs::path& folder, int band, int& pages) {
  // Starting at white means a pixel can only lower the result. A folder without pages also gives
  // 255, so the caller has to check the page count as well.
  int darkest = 255;
  pages = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".pgm") continue;
    ++pages;
    std::ifstream in(e.path(), std::ios::binary);
    std::string magic;
    int w, h, max;
    in >> magic >> w >> h >> max;
    // Exactly one whitespace byte ends a PGM header. Skipping more would eat pixels whose value
    // happens to be a whitespace code, and skipping none would shift the picture by one byte.
    in.get();
    std::vector<unsigned char> px(static_cast<size_t>(w * h));
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    // Rows are stored top to bottom, so pixel (x, y) is at y * w + x. A Letter page at 40 dpi is
    // 340 by 440 pixels; with a band of 8, columns 0 to 7 and 332 to 339 are looked at, and rows 0
    // to 7 and 432 to 439.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < band || y < band || x >= w - band || y >= h - band)
          darkest = std::min<int>(darkest, px[static_cast<size_t>(y * w + x)]);
  }
  return darkest;
}

class PrintSheets : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so files made by one test are not seen
  // by the next.
  TempDir tmp{"ws-print"};
  fs::path Path(const std::string& name) const { return fs::path(tmp.Path()) / name; }
};

TEST_F(PrintSheets, EveryWordAndCodeIsOnTheSheetAndNothingNearTheEdge) {
  const auto pdf = Path("sheet.pdf");
  const Ran r = ShellBoth(Cli() + " print --pdf " + Quote(pdf) +
                      " --category ANIMALS --difficulty hard --count 3 --seed 12 --answers --paper Letter"
                      " --title 'Class 3B: animals'");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto codes = Codes(r.out);
  // Fatal on purpose: with no codes the loop below would check nothing and still pass.
  ASSERT_EQ(codes.size(), 3u) << r.out;

  const Ran info = ShellBoth("pdfinfo " + Quote(pdf));
  // Three puzzles with --answers come to six pages.
  EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +6\n"))) << info.out;
  // Letter paper is 8.5 by 11 inches, which at 72 points an inch is 612 by 792.
  EXPECT_NE(info.out.find("612 x 792"), std::string::npos) << info.out;

  const Ran text = ShellBoth("pdftotext -layout " + Quote(pdf) + " -");
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("Class 3B: animals"), std::string::npos);
  for (const auto& code : codes) {
    EXPECT_NE(text.out.find(code), std::string::npos) << code;
    // The code makes the same board in the game: its words are the sheet's.
    const Ran board = ShellBoth(Cli() + " generate --json --code " + code);
    ASSERT_EQ(board.status, 0) << board.out;
    const auto doc = nlohmann::json::parse(board.out);
    EXPECT_EQ(doc["code"], code);
    // An empty word list would let the loop below pass without a single comparison.
    ASSERT_FALSE(doc["usedWords"].empty());
    for (const auto& w : doc["usedWords"])
      EXPECT_NE(text.out.find(Upper(w.get<std::string>())), std::string::npos) << code << " " << w;
  }

  // pdftoppm does not create the folder it writes to. "p" is the start of each file name, and
  // -gray gives the .pgm files that DarkestNearEdge reads.
  fs::create_directories(Path("pages"));
  ASSERT_EQ(ShellBoth("pdftoppm -gray -r 40 " + Quote(pdf) + " " + Quote(Path("pages/p"))).status, 0);
  int pages = 0;
  // 40 dpi: 8 px is 0.2 inch, well inside the sheet's margin.
  EXPECT_EQ(DarkestNearEdge(Path("pages"), 8, pages), 255);
  EXPECT_EQ(pages, 6);
}

TEST_F(PrintSheets, OwnWordsFileAndExplicitSize) {
  const auto words = Path("greek.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it.
  std::ofstream(words) << "γάτα\nσκύλος\nλύκος\nαρκούδα\nάλογο\nπρόβατο\nκότα\nπάπια\nψάρι\nφίδι\nlion\nzebra\n";
  const auto pdf = Path("own.pdf");
  Ran r = ShellBoth(Cli() + " print --pdf " + Quote(pdf) + " --words-file " + Quote(words) + " --seed 3 --count 2");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(Codes(r.out).size(), 2u) << r.out;
  EXPECT_EQ(Codes(r.out)[0].size(), 15u) << r.out;  // an own list's code carries its whole fingerprint
  Ran text = ShellBoth("pdftotext " + Quote(pdf) + " -");
  // No --title is given and "greek" is not in the list, so the text comes from the name of the
  // words file.
  EXPECT_NE(text.out.find("greek"), std::string::npos);
  // Greek capitals drop their accents.
  EXPECT_NE(text.out.find("ΣΚΥΛΟΣ"), std::string::npos) << text.out;

  // An explicit size has no board code: the output says so, and the sheet leaves the label out.
  // The same PDF path is used again, so this run also replaces an existing file.
  r = ShellBoth(Cli() + " print --pdf " + Quote(pdf) + " --rows 20 --cols 24 --words 30 --category space");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("no code"), std::string::npos) << r.out;
  text = ShellBoth("pdftotext " + Quote(pdf) + " -");
  EXPECT_EQ(text.out.find("Board code"), std::string::npos);
  EXPECT_NE(text.out.find("20 × 24"), std::string::npos) << text.out;
}

TEST_F(PrintSheets, RefusalsUseTheCommandLineExitCodes) {
  const auto pdf = Quote(Path("x.pdf"));
  const auto few = Path("few.txt");
  std::ofstream(few) << "cat\ndog\n";
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  // Each row is refused with status 2, and its text must name the reason. The seed is 2^24, one
  // past the largest accepted value, and the last row passes a folder where a file is expected.
  for (const Case& k : std::vector<Case>{
           {"--category nowhere", 2, "unknown category"},
           {"--difficulty impossible", 2, "unknown difficulty"},
           {"--difficulty easy --rows 9 --cols 9 --words 5", 2, "not both"},
           {"--rows 9", 2, "needs --rows, --cols and --words"},
           {"--seed 16777216", 2, "from 0 to 16777215"},
           {"--paper A3", 2, "unknown paper"},
           {"--words-file " + Quote(few.string()), 2, "only 2 usable words"},
           {"--words-file " + Quote(tmp.Path()), 2, "not a regular file"},
       }) {
    const Ran r = ShellBoth(Cli() + " print --pdf " + pdf + " " + k.args);
    EXPECT_EQ(r.status, k.status) << k.args << ": " << r.out;
    EXPECT_NE(r.out.find(k.says), std::string::npos) << k.args << ": " << r.out;
  }
  // The arguments are fine here and only the writing fails, which gives status 1 instead of 2.
  const Ran r = ShellBoth(Cli() + " print --pdf " + Quote(Path("no/such/folder/x.pdf")));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot write"), std::string::npos) << r.out;
}

// On Linux /dev/full can be opened, but writing to it fails with "no space left", so the error
// comes after the open has succeeded.
TEST_F(PrintSheets, AFailedPrintSaysSoAndKeepsThePdfThatWasThere) {
  // A full disk is a failure with its reason, never "wrote".
  Ran r = ShellBoth(Cli() + " print --pdf /dev/full --category animals");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot write /dev/full"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;

  const auto pdf = Path("kept.pdf");
  ASSERT_EQ(ShellBoth(Cli() + " print --pdf " + Quote(pdf) + " --count 3").status, 0);
  // The size stands in for the content. The kept PDF was made with --count 3 and the refused runs
  // leave the count out, so a rewrite would be likely to show here.
  const auto size = fs::file_size(pdf);
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  // The shell's printf makes the bytes FF FE, which cannot occur in UTF-8, and the double quotes
  // keep them one argument. The second title is a single character over the limit.
  for (const Case& k : std::vector<Case>{
           {"--title \"$(printf '\\377\\376')\"", 2, "not UTF-8"},
           {"--title " + std::string(SheetOptions::kMaxTitleLength + 1, 'x'), 2, "at most 200"},
           {"--category nowhere", 2, "unknown category"},
       }) {
    r = ShellBoth(Cli() + " print --pdf " + Quote(pdf) + " " + k.args);
    EXPECT_EQ(r.status, k.status) << k.args.substr(0, 30) << ": " << r.out;
    EXPECT_NE(r.out.find(k.says), std::string::npos) << r.out;
    EXPECT_EQ(fs::file_size(pdf), size) << k.args.substr(0, 30);
  }
  // No temporary file is left beside it.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.Path())) ++entries;
  // The one entry is kept.pdf.
  EXPECT_EQ(entries, 1u);
}

}  // namespace
