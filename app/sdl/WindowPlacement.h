#pragma once
// Where the game's window opens: the first time, on a landscape display a window of the
// display's shape (all of a small display's usable area, 85 % of a big one), on a
// portrait display 9:16 at up to 90 % of its usable height (narrower: 90 % of its
// width), centred; afterwards
// where the player left it, kept in "window.json" in the data folder, as long as it
// still fits on one of the displays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window_placement {

constexpr const char* kFileName = "window.json";
constexpr int kMinWidth = 270;
constexpr int kMinHeight = 480;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The first window on a display whose usable area (without panels and docks) is usable.
Rect FirstWindow(const Rect& usable);
// The saved rectangle, if enough of it (its top strip, where the title bar is) lies on one
// of the usable areas; its size is kept within that area.
std::optional<Rect> Restore(const Rect& saved, const std::vector<Rect>& usableAreas);

std::string ToJson(const Rect& r);
// Writes r to the data folder's file; on failure the file keeps the place it had, and a
// warning says so (the next quit tries again).
bool Keep(const std::string& dataFolder, const Rect& r);
std::optional<Rect> FromJson(std::string_view text);

}  // namespace window_placement
