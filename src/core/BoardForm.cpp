#include "core/BoardForm.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "core/JsonRead.h"
#include "platform/Utf.h"

using namespace jsonread;

namespace {
// Boards are at most a few dozen cells a side; larger sizes in a file are not trusted.
constexpr int kMaxBoardSide = 64;
}  // namespace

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
    for (char16_t c : row) w.Int(static_cast<int>(c));
    w.EndArray();
  }
  w.EndArray();
  w.Key("wordPlacements");
  w.BeginArray();
  for (const auto& p : b.wordPlacements) {
    w.BeginObject();
    w.Key("word"); w.String(utf::ToUtf8(p->word));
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

// Reads the board form; nullopt when the board does not hold together (sizes, rows,
// placements off the board), so a damaged file can never hand the views a bad board.
std::optional<Board> ReadBoardForm(const nlohmann::json& b) {
  if (!b.is_object()) return std::nullopt;
  Board board;
  board.rowSize = IntOf(b, "rowSize");
  board.columnSize = IntOf(b, "columnSize");
  if (board.rowSize < 0 || board.columnSize < 0 || board.rowSize > kMaxBoardSide || board.columnSize > kMaxBoardSide)
    return std::nullopt;
  for (const auto& w : ListOf(b, "usedWords")) board.usedWords.push_back(utf::FromUtf8Lenient(ElementText(w)));
  for (const auto& row : ListOf(b, "boardCharacters")) {
    if (!row.is_array()) return std::nullopt;
    std::vector<char16_t> letters;
    for (const auto& c : row) {
      const int32_t code = IntOfElement(c);
      if (code < 0 || code > 0xFFFF) return std::nullopt;
      letters.push_back(static_cast<char16_t>(code));
    }
    board.boardCharacters.push_back(std::move(letters));
  }
  if (static_cast<int>(board.boardCharacters.size()) != board.rowSize) return std::nullopt;
  for (const auto& row : board.boardCharacters)
    if (static_cast<int>(row.size()) != board.columnSize) return std::nullopt;
  for (const auto& p : ListOf(b, "wordPlacements")) {
    auto placement = std::make_shared<WordPlacement>();
    placement->word = utf::FromUtf8Lenient(TextOf(p, "word"));
    const std::string start = TextOf(p, "startingPosition");
    const auto dash = start.find('-', start.empty() ? 0 : 1);
    int32_t row = 0, col = 0;
    if (dash != std::string::npos) {
      std::from_chars(start.data(), start.data() + dash, row);
      std::from_chars(start.data() + dash + 1, start.data() + start.size(), col);
    }
    placement->startingPosition = Position(row, col);
    placement->verticalDirection = IntOf(p, "verticalDirection");
    placement->horizontalDirection = IntOf(p, "horizontalDirection");
    if (std::abs(placement->verticalDirection) > 1 || std::abs(placement->horizontalDirection) > 1) return std::nullopt;
    const int last = static_cast<int>(placement->word.size()) - 1;
    const int endRow = row + std::max(last, 0) * placement->verticalDirection;
    const int endCol = col + std::max(last, 0) * placement->horizontalDirection;
    auto inside = [&](int r, int c) { return r >= 0 && c >= 0 && r < board.rowSize && c < board.columnSize; };
    if (!inside(row, col) || !inside(endRow, endCol)) return std::nullopt;
    board.wordPlacements.push_back(std::move(placement));
  }
  return board;
}
