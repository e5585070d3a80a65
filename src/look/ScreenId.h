#pragma once
// The ids of the full screens. Code names a screen by this type, so a mistyped id does
// not compile; Name gives the text the screen's node, the dumps and the logs use.
#include <optional>
#include <string_view>

enum class ScreenId { Title, Mode, ModeDetail, ModeDaily, PickChar, Game, Setting, Stats };

// "title", "mode", "modedetail", "modedaily", "pickchar", "game", "setting", "stats".
const char* Name(ScreenId id);
// The id a name stands for; nullopt for any other text.
std::optional<ScreenId> ScreenIdNamed(std::string_view name);
