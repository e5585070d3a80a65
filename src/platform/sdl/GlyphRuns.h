#pragma once
// A line of text set in several fonts: each letter in the view's own font when it has
// the letter, else in the installed font fontconfig names for it (Noto Sans Devanagari,
// Noto Sans CJK, ...), so every script the installed fonts cover is drawn, not boxes.
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;
struct SDL_Color;
class FontLibrary;

struct GlyphRun {
  TTF_Font* font = nullptr;
  std::string utf8;
};

// The line cut where the font changes; one run in the primary font when it has every letter.
std::vector<GlyphRun> SplitIntoRuns(FontLibrary& fonts, TTF_Font* primary, std::string_view utf8, int pixelSize,
                                    bool bold);
// Width in pixels of the runs side by side.
int RunsWidth(const std::vector<GlyphRun>& runs);
// The runs drawn side by side on the primary font's baseline; null for nothing drawn.
SDL_Surface* RenderRuns(const std::vector<GlyphRun>& runs, TTF_Font* primary, SDL_Color ink);
