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
#include "platform/ui/PictureArt.h"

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

// The look of a shipped avatar by name (any case); any other name gets a creature and a
// colour derived from the name, so a new avatar in the catalog still has its own face.
AvatarLook AvatarLookFor(std::string_view charName, bool special = false);
// The emoji of a category by name (any case); "🔤" for one the art does not know.
std::string CategoryEmojiFor(std::string_view categoryName);

// reaction: an EmoticonInfo::IndexType value (0..7), or -1 for the plain icon.
Pixmap PaintAvatar(const AvatarLook& look, int reaction, const EmojiRasterizer& emoji);
Pixmap PaintCategoryTile(std::string_view categoryName, const EmojiRasterizer& emoji);
// Scenery for a background slug ("menu", "meadow", "seaside", "sunset", "snowfield",
// "starry"); any other slug gets a soft gradient that keeps textColour readable.
Pixmap PaintScenery(std::string_view slug, const catalog::Color& textColour);

// Draws src into the rectangle of dst (scaled with area sampling), source-over.
void DrawPixmap(Pixmap& dst, const Pixmap& src, const Rect& where, float opacity = 1.0f);

// The shipped art: interface pictures, scenery of the shipped backgrounds (replacing the
// built-in gradients), and every shipped avatar, category, mode and reward picture.
// Call after RegisterBuiltinArt.
void RegisterGameArt(PictureRegistry& registry, EmojiRasterizer emoji = {});
// The same, and then every picture the catalog names that is still unknown: avatars,
// categories, modes, backgrounds and rewards of a changed catalog get art derived from
// their records. Names starting "emoji:" are left to the renderer.
void RegisterGameArt(PictureRegistry& registry, const catalog::Catalog& catalog, EmojiRasterizer emoji = {});

}  // namespace ui
