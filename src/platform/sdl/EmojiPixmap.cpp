/*
 * Turns an emoji text into a pixmap: the text is checked, drawn by SDL_ttf, converted to a fixed
 * byte order and copied out row by row. Each failure it detects gives an empty pixmap.
 */
#include "platform/sdl/EmojiPixmap.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <set>
#include <string>

#include <utf8.h>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"

namespace {

void WarnOnce(std::string_view utf8, std::string_view why) {
  // The set lives for the whole run and is keyed by the text alone, so a second reason for the
  // same text is not logged.
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(utf8)).second) Log::Warning("[EmojiPixmap] {}: {}", why, utf8);
}

}  // namespace

ui::Pixmap RenderEmojiPixmap(FontLibrary& fonts, std::string_view utf8) {
  if (utf8.empty() || !utf8::is_valid(utf8.begin(), utf8.end())) {
    WarnOnce(utf8, "not an emoji");
    return {};
  }
  TTF_Font* font = fonts.Emoji();
  if (!font) return {};
  auto it = utf8.begin();
  // Only the first code point is looked up; the rest of a sequence, such as a joiner or skin tone,
  // is not checked.
  if (!TTF_GlyphIsProvided32(font, utf8::next(it, utf8.end()))) {
    WarnOnce(utf8, "the emoji font has no such glyph");
    return {};
  }
  // SDL_ttf needs a terminating null, which a string_view does not promise.
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) {
    WarnOnce(utf8, TTF_GetError());
    return {};
  }
  // RGBA32 is R, G, B, A in memory on every byte order, as ui::Pixmap keeps them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) {
    WarnOnce(utf8, SDL_GetError());
    return {};
  }
  ui::Pixmap pm(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because pitch may exceed width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pm.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pm;
}

ui::EmojiRasterizer MakeEmojiRasterizer(FontLibrary& fonts) {
  return [&fonts](std::string_view utf8) { return RenderEmojiPixmap(fonts, utf8); };
}
