#pragma once
// The ids of the full screens. Code names a screen by this type, so a mistyped id does
// not compile; Name gives the text the screen's node, the dumps and the logs use.
#include <optional>
#include <span>
#include <string_view>

enum class ScreenId { Title, Mode, ModeDetail, ModeDaily, PickChar, Game, Setting, Stats };

// "title", "mode", "modedetail", "modedaily", "pickchar", "game", "setting", "stats".
const char* Name(ScreenId id);
// Every id, in the order of the names table (the one list a new id is added to).
std::span<const ScreenId> AllScreenIds();
// The id a name stands for; nullopt for any other text.
std::optional<ScreenId> ScreenIdNamed(std::string_view name);
