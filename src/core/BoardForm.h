#pragma once
// The board's JSON form, shared by the save file and the command line.
#include <optional>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "core/JsonText.h"

void WriteBoardForm(JsonTextWriter& w, const Board& b);
std::string BoardFormText(const Board& b);
// nullopt when the board does not hold together (sizes, rows, placements off the board).
std::optional<Board> ReadBoardForm(const nlohmann::json& b);
