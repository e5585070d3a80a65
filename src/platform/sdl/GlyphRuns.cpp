/*
 * Draws one line of text with several fonts where the primary lacks some letters. SplitIntoRuns
 * cuts the text into stretches of one font each, which RunsWidth measures and RenderRuns paints
 * side by side. The runs hold borrowed font pointers, so the FontLibrary must outlive them.
 */
#include "platform/sdl/GlyphRuns.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Utf.h"
#include "platform/sdl/FontLibrary.h"

std::vector<GlyphRun> SplitIntoRuns(FontLibrary& fonts, TTF_Font* primary, std::string_view utf8, int pixelSize,
                                    bool bold) {
  std::vector<GlyphRun> runs;
  if (!primary) return runs;
  const std::u16string text = utf::FromUtf8Lenient(utf8);
  std::u16string current;
  TTF_Font* currentFont = primary;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({currentFont, utf::ToUtf8(current)});
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    size_t units = 1;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A lone
      // surrogate stays a single unit.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    }
    // Blanks and marks stay with the letters around them.
    TTF_Font* font = currentFont;
    // A fallback font is kept while it has the letters, but the branch below returns to the
    // primary as soon as that one can draw again.
    if (cp > 0x20 && !TTF_GlyphIsProvided32(currentFont, cp)) {
      font = TTF_GlyphIsProvided32(primary, cp) ? primary : fonts.Fallback(cp, pixelSize, bold);
      if (!font) font = primary;  // no installed font has it: the primary's box
    } else if (cp > 0x20 && currentFont != primary && TTF_GlyphIsProvided32(primary, cp)) {
      font = primary;
    }
    if (font != currentFont) {
      flush();
      currentFont = font;
    }
    current.append(text, i, units);
    i += units - 1;
  }
  flush();
  return runs;
}

int RunsWidth(const std::vector<GlyphRun>& runs) {
  int total = 0;
  for (const auto& run : runs) {
    int w = 0, h = 0;
    // A run that cannot be measured adds no width.
    if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

SDL_Surface* RenderRuns(const std::vector<GlyphRun>& runs, TTF_Font* primary, SDL_Color ink) {
  if (runs.empty()) return nullptr;
  // The caller owns the returned surface and frees it.
  if (runs.size() == 1) return TTF_RenderUTF8_Blended(runs[0].font, runs[0].utf8.c_str(), ink);
  std::vector<SDL_Surface*> parts;
  int width = 0;
  for (const auto& run : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), ink);
    // Null results are kept so that parts and runs share the same index below.
    parts.push_back(s);
    if (!s) continue;
    width += s->w;
  }
  // The line keeps the primary font's height, so a mixed line lines up with a plain one.
  const int height = std::max(TTF_FontHeight(primary), 1);
  SDL_Surface* sheet = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (sheet) {
    SDL_FillRect(sheet, nullptr, 0);
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      SDL_Surface* s = parts[i];
      if (!s) continue;
      // Each run sits on the primary font's baseline.
      SDL_Rect where{x, TTF_FontAscent(primary) - TTF_FontAscent(runs[i].font), s->w, s->h};
      // Copies the pixels with their alpha as they are; blending onto the transparent sheet would
      // alter the soft edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, sheet, &where);
      x += s->w;
    }
  }
  for (SDL_Surface* s : parts)
    if (s) SDL_FreeSurface(s);
  return sheet;
}
