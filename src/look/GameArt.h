#pragma once
// The game's own pictures beyond the built-in shapes: every avatar with its eight
// reaction pictures, the category, mode and reward tiles, the scenery of each background
// and the interface icons. One look throughout: soft pastel fills, a slightly darker
// outline, a faint drop shadow and a white shine on the upper left.
//
// Avatars and category tiles carry a colour emoji. Its pixels come from an
// EmojiRasterizer the caller hands in (the SDL layer renders Noto Color Emoji); all
// compositing stays here, in plain pixels. Without a rasterizer, or for an emoji it
// cannot draw, a painted stand-in (a simple face, a plain motif) takes its place, so no
// picture is ever blank.
//
// Names (sizes in pixels):
//   char/<name>/icon, char/<name>/<Enter|Idle|Mistake|Found|Delay|Clear|Fail|Exit>
//                                         avatar disc with emoji and reaction overlay, 192 x 192
//   category/<slug>                       emoji on a rounded tile, 160 x 160
//   mode/<normal|timed|sequential|daily>  painted motif on a rounded tile, 160 x 160
//   reward/<coins|char|dailychar>         reward tiles of the daily strip and gift, 160 x 160
//   bg/<slug>                             opaque scenery, 720 x 1280
//   button/<green|blue|orange|pink|grey>  shaded nine-slice buttons, 96 x 96
//   bubble                                speech bubble, tail bottom left, nine-slice, 128 x 112
//   badge/new                             "NEW" ribbon, 128 x 56
//   glow, sparkle                         white, for tinting, 128 x 128
//   spinner, trophy, gift, leaderboard, star/gold     coloured icons, 128 x 128
//   settings, play, back, pause, close, sound/on, sound/off, vibration
//                                         white glyphs for tinting, 128 x 128
#include <functional>
#include <string>
#include <string_view>

#include "core/Catalog.h"
#include "ui/PictureArt.h"

namespace ui {

inline constexpr int kAvatarPictureSize = 192;
inline constexpr int kTilePictureSize = 160;
inline constexpr int kIconPictureSize = 128;
inline constexpr int kSceneryWidth = 720;
inline constexpr int kSceneryHeight = 1280;

// How an avatar looks: the creature's emoji on a disc of its own pastel colour.
struct AvatarLook {
  std::string emoji;
  Color disc;
  bool special = false;  // a gold rim and a star
};

// How a category tile looks: its emoji on a tile of its colour.
struct CategoryLook {
  std::string emoji;
  Color tile;
};

// A look derived from the name alone (a creature and a colour of its own), for an avatar
// whose record names neither.
AvatarLook AvatarLookFor(std::string_view charName, bool special = false);
// The look the record gives (charEmoji, charColor, charSpecial), derived where it is
// silent. The same for a category: categoryEmoji ("🔤" when none), categoryColor.
AvatarLook AvatarLookOf(const catalog::CharInfo& info);
CategoryLook CategoryLookOf(const catalog::CategoryInfo& info);

// reaction: an EmoticonInfo::IndexType value (0..7), or -1 for the plain icon.
Pixmap PaintAvatar(const AvatarLook& look, int reaction, const EmojiRasterizer& emoji);
Pixmap PaintCategoryTile(const CategoryLook& look, const EmojiRasterizer& emoji);
// Scenery for a background slug ("menu", "meadow", "seaside", "sunset", "snowfield",
// "starry"); any other slug gets a soft gradient that keeps textColour readable.
Pixmap PaintScenery(std::string_view slug, const catalog::Color& textColour);

// Draws src into the rectangle of dst (scaled with area sampling), source-over.
void DrawPixmap(Pixmap& dst, const Pixmap& src, const Rect& where, float opacity = 1.0f);

// The art that needs no catalog: interface pictures, scenery of the shipped backgrounds
// (replacing the built-in gradients), mode and reward tiles. Call after RegisterBuiltinArt.
void RegisterGameArt(PictureRegistry& registry);
// The same, then every avatar and category tile as its record describes it, and every
// other picture the catalog names that is still unknown: modes, backgrounds and rewards
// of a changed catalog get art derived from their records. Names starting "emoji:" are
// left to the renderer.
void RegisterGameArt(PictureRegistry& registry, const catalog::Catalog& catalog, EmojiRasterizer emoji = {});

}  // namespace ui
