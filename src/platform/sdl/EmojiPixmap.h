#pragma once
// Colour emoji as plain RGBA pixels, for the painted art that composes them with its
// own shapes (ui::RegisterGameArt). Rendered from Noto Color Emoji at its one size.
#include <string_view>

#include "ui/PictureArt.h"

class FontLibrary;

// The emoji of a UTF-8 text at its natural size (128 pixels high); empty when the font is
// missing or lacks the glyph (one warning per text).
ui::Pixmap RenderEmojiPixmap(FontLibrary& fonts, std::string_view utf8);

// A rasterizer bound to fonts; it must not outlive them.
ui::EmojiRasterizer MakeEmojiRasterizer(FontLibrary& fonts);
