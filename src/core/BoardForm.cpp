/*
 * Writes a board as one JSON object and reads it back, testing that the parts agree with each
 * other. The writer streams sizes, words, letter codes and placements. The reader takes them in
 * dependent order: sizes bound the rows, rows give the letters, and the listed words and letters
 * are then what every placement is compared with. The first mismatch ends the reading through
 * Refuse, which hands back no board and, if asked, the reason. Keys and number forms must stay the
 * same on both sides.
 */
#include "core/BoardForm.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include <fmt/format.h>

#include "board/BoardLetter.h"
#include "core/JsonRead.h"
#include "platform/Utf.h"

using namespace jsonread;

namespace {
// Boards are at most a few dozen cells a side; larger sizes in a file are not trusted.
constexpr int kMaxBoardSide = 64;
}  // namespace

// Emits one complete object, so a caller can put it after a key of its own document. The key names
// are those ReadBoardForm asks for.
void WriteBoardForm(JsonTextWriter& w, const Board& b) {
  w.BeginObject();
  w.Key("rowSize"); w.Int(b.rowSize);
  w.Key("columnSize"); w.Int(b.columnSize);
  w.Key("usedWords");
  w.BeginArray();
  for (const auto& u : b.usedWords) w.String(utf::ToUtf8(u));
  w.EndArray();
  w.Key("boardCharacters");
  w.BeginArray();
  for (const auto& row : b.boardCharacters) {
    w.BeginArray();
    // Letters are stored as numeric UTF-16 codes, 'a' as 97, not as text.
    for (char16_t c : row) w.Int(static_cast<int>(c));
    w.EndArray();
  }
  w.EndArray();
  w.Key("wordPlacements");
  w.BeginArray();
  // Every placement pointer must be set, since it is followed without a test.
  for (const auto& p : b.wordPlacements) {
    w.BeginObject();
    w.Key("word"); w.String(utf::ToUtf8(p->word));
    // Row and column share one text, so row 2, column 5 becomes "2-5"; the reader splits it at the
    // dash.
    w.Key("startingPosition"); w.String(fmt::format("{}-{}", p->startingPosition.row, p->startingPosition.col));
    w.Key("verticalDirection"); w.Int(p->verticalDirection);
    w.Key("horizontalDirection"); w.Int(p->horizontalDirection);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

std::string BoardFormText(const Board& b) {
  JsonTextWriter w;
  WriteBoardForm(w, b);
  return w.Text();
}

namespace {
// Returns the empty result itself, so a failed check can report and leave in one statement;
// problem may be null.
std::optional<Board> Refuse(std::string* problem, std::string why) {
  if (problem) *problem = std::move(why);
  return std::nullopt;
}
}  // namespace

// Reads the board form; nullopt (and why) when the board does not hold together, so a
// damaged or edited file can never hand the views a board that cannot be played.
std::optional<Board> ReadBoardForm(const nlohmann::json& b, std::string* problem) {
  if (!b.is_object()) return Refuse(problem, "not an object");
  Board board;
  board.rowSize = IntOf(b, "rowSize");
  board.columnSize = IntOf(b, "columnSize");
  // Tested before any letters are read, so each later loop over rows and letters is bounded by 64.
  if (board.rowSize < 1 || board.columnSize < 1 || board.rowSize > kMaxBoardSide || board.columnSize > kMaxBoardSide)
    return Refuse(problem, fmt::format("size {} x {} is outside 1 to {}", board.rowSize, board.columnSize, kMaxBoardSide));
  const json& rows = ListOf(b, "boardCharacters");
  if (static_cast<int>(rows.size()) != board.rowSize)
    return Refuse(problem, fmt::format("{} rows of letters for {} rows", rows.size(), board.rowSize));
  for (const auto& row : rows) {
    // Accepted rows have already been stored, so the count of stored rows is also the index of the
    // row at fault.
    if (!row.is_array() || static_cast<int>(row.size()) != board.columnSize)
      return Refuse(problem, fmt::format("row {} does not hold {} letters", board.boardCharacters.size(), board.columnSize));
    std::vector<char16_t> letters;
    letters.reserve(row.size());
    for (const auto& c : row) {
      const int32_t code = IntOfElement(c);
      // The range is tested before narrowing: 65633 cast to 16 bits would turn into 97 and pass as
      // 'a'.
      if (code < 0 || code > 0xFFFF || !IsBoardLetter(static_cast<char16_t>(code)))
        return Refuse(problem, fmt::format("row {} holds {}, which is no letter", board.boardCharacters.size(), code));
      letters.push_back(static_cast<char16_t>(code));
    }
    board.boardCharacters.push_back(std::move(letters));
  }
  std::unordered_set<std::u16string> listed;
  for (const auto& w : ListOf(b, "usedWords")) {
    std::u16string word = utf::FromUtf8Lenient(ElementText(w));
    // The insert both records the word and detects a repeat.
    if (word.empty() || !listed.insert(word).second)
      return Refuse(problem, fmt::format("word \"{}\" is empty or listed twice", utf::ToUtf8(word)));
    board.usedWords.push_back(std::move(word));
  }
  std::unordered_set<std::u16string> placed;
  for (const auto& p : ListOf(b, "wordPlacements")) {
    auto placement = std::make_shared<WordPlacement>();
    placement->word = utf::FromUtf8Lenient(TextOf(p, "word"));
    const std::string word = utf::ToUtf8(placement->word);
    const std::string start = TextOf(p, "startingPosition");
    // The search starts at index 1 so that a leading minus is not taken for the separator: "-1-3"
    // splits into -1 and 3, and the board test below then judges the row.
    const auto dash = start.find('-', start.empty() ? 0 : 1);
    int32_t row = 0, col = 0;
    // Each number must end exactly where its part ends: in "2x-5" the first stops at the x, before
    // the dash, and is refused.
    if (dash == std::string::npos ||
        std::from_chars(start.data(), start.data() + dash, row).ptr != start.data() + dash ||
        std::from_chars(start.data() + dash + 1, start.data() + start.size(), col).ptr != start.data() + start.size())
      return Refuse(problem, fmt::format("placement of \"{}\" starts at \"{}\", which is no cell", word, start));
    placement->startingPosition = Position(row, col);
    placement->verticalDirection = IntOf(p, "verticalDirection");
    placement->horizontalDirection = IntOf(p, "horizontalDirection");
    const int dr = placement->verticalDirection, dc = placement->horizontalDirection;
    // A zero step is accepted for a one-letter word; a longer one would put all its letters on the
    // same cell.
    if (std::abs(dr) > 1 || std::abs(dc) > 1 || (dr == 0 && dc == 0 && placement->word.size() > 1))
      return Refuse(problem, fmt::format("placement of \"{}\" has no direction", word));
    // The listed test comes first, so nothing but listed words enters placed. The size comparison
    // at the end depends on this.
    if (!listed.count(placement->word) || !placed.insert(placement->word).second)
      return Refuse(problem, fmt::format("placement of \"{}\" is not one of the listed words, or repeats", word));
    // Every letter of the word lies on the board, in the board's letters.
    for (size_t i = 0; i < placement->word.size(); ++i) {
      // From row 4, column 4 with steps -1 and 1, letter 2 is at row 2, column 6.
      const int r = row + static_cast<int>(i) * dr, c = col + static_cast<int>(i) * dc;
      if (!board.Contains(Position(r, c)))
        return Refuse(problem, fmt::format("placement of \"{}\" leaves the board", word));
      if (board.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)] != placement->word[i])
        return Refuse(problem, fmt::format("placement of \"{}\" does not spell it in the letters", word));
    }
    board.wordPlacements.push_back(std::move(placement));
  }
  // placed is a subset of listed without repeats, so equal sizes mean that every listed word was
  // placed.
  if (placed.size() != listed.size()) return Refuse(problem, "a listed word has no placement");
  return board;
}
