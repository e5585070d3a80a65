#pragma once
// The board's JSON form, shared by the save file and the command line.
#include <optional>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "core/JsonText.h"

void WriteBoardForm(JsonTextWriter& w, const Board& b);
std::string BoardFormText(const Board& b);
// nullopt when the board does not hold together: sizes, rows, letters a cell cannot show,
// words without a placement, placements off the board or not spelling their word. The
// reason goes to problem when given.
std::optional<Board> ReadBoardForm(const nlohmann::json& b, std::string* problem = nullptr);
