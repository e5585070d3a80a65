// Renders every registered picture into one PNG contact sheet, each on a checkerboard
// with its name below, so the art can be reviewed at a glance. Headless: SDL's dummy
// video driver, emoji from Noto Color Emoji, labels in DejaVu Sans.
//
//   art_sheet [--out FILE] [--only PREFIXES] [--skip PREFIXES] [--cell PX] [--columns N] [--no-emoji]
//             [--content DIR] [--picture NAME]   (one picture at its own size)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogLoader.h"
#include "platform/Log.h"
#include "platform/sdl/EmojiPixmap.h"
#include "platform/sdl/FontLibrary.h"
#include "look/GameArt.h"
#include "ui/PictureArt.h"

namespace {

// Defaults for a run without arguments. An empty only lets every name through, an empty skip drops
// none, and a non-empty picture switches from the sheet to a single image.
struct Options {
  std::string out = "art-sheet.png";
  std::string only;  // comma-separated name prefixes
  std::string skip;
  std::string picture;
  // The default folder is a macro that the build has to define as a string.
  std::string content = WORDSEARCH_CONTENT_DIR;
  int cell = 168;
  int columns = 10;
  bool emoji = true;
};

// The surface borrows the pixmap's memory instead of copying it, so pm must outlive the surface,
// and freeing the surface leaves the pixels alone. The const_cast is needed only because SDL takes
// a non-const pointer; saving just reads. Rows are packed, four bytes a pixel.
bool SavePng(const ui::Pixmap& pm, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pm.rgba.data()), pm.width, pm.height, 32,
                                                      pm.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Draws one line of text and returns it as RGBA pixels. A null font, an empty string or a failed
// SDL call gives an empty pixmap, which the caller takes as no label to draw.
ui::Pixmap TextPixmap(TTF_Font* font, const std::string& text) {
  if (!font || text.empty()) return {};
  SDL_Surface* r = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 44, 60, 255});
  if (!r) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(r, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(r);
  if (!rgba) return {};
  ui::Pixmap pm(rgba->w, rgba->h);
  // Copied row by row because an SDL surface may pad its rows: pitch can be larger than width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pm.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return pm;
}

// Walks the comma-separated list piece by piece. An empty list still gives one pass with an empty
// prefix, which matches every name; this is why the caller tests skip for being empty before using
// it.
bool StartsWithAny(const std::string& name, const std::string& prefixes) {
  size_t start = 0;
  while (start <= prefixes.size()) {
    // When no comma is left, find returns npos, and the minimum turns that into the end of the
    // string. start then moves past the size and the loop ends.
    const size_t comma = std::min(prefixes.find(',', start), prefixes.size());
    if (name.starts_with(std::string_view(prefixes).substr(start, comma - start))) return true;
    start = comma + 1;
  }
  return false;
}

// The pixels a name shows, following aliases; empty for an unknown name.
ui::Pixmap Resolve(const ui::PictureRegistry& r, FontLibrary& fonts, std::string name, bool emoji) {
  // Follows at most eight names, so aliases that point at each other end in an empty pixmap and
  // not in an endless loop.
  for (int depth = 0; depth < 8; ++depth) {
    // Checked before the registry on each step, so an alias may also lead to an emoji. The prefix
    // is six characters long.
    if (name.starts_with("emoji:")) return emoji ? RenderEmojiPixmap(fonts, name.substr(6)) : ui::Pixmap{};
    const auto* e = r.Find(name);
    if (!e) return {};
    if (e->paint) return e->paint();
    name = e->alias;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument as the option's value and moves i past it, so the loop does not
    // read it as an option. At the end of the line it gives an empty string, which atoi turns into
    // 0 and the lower limits below then raise.
    const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--out") o.out = next();
    else if (a == "--only") o.only = next();
    else if (a == "--skip") o.skip = next();
    else if (a == "--picture") o.picture = next();
    else if (a == "--content") o.content = next();
    else if (a == "--cell") o.cell = std::max(48, std::atoi(next().c_str()));
    else if (a == "--columns") o.columns = std::max(1, std::atoi(next().c_str()));
    else if (a == "--no-emoji") o.emoji = false;
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Log::SetEnabled(true);
  // Must come before SDL_Init, which reads the variable. The last argument 0 keeps a value already
  // set in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 0;
  {
    // The enclosing block destroys the fonts, and the rasterizer made from them, before TTF_Quit
    // and SDL_Quit run.
    FontLibrary fonts;
    const ui::EmojiRasterizer raster = o.emoji ? MakeEmojiRasterizer(fonts) : ui::EmojiRasterizer{};
    ui::PictureRegistry registry;
    ui::RegisterBuiltinArt(registry);
    const CatalogLoadResult loaded = LoadCatalog(o.content);
    // Faults in the catalog are only printed; the art is still registered from whatever was
    // loaded.
    for (const auto& f : loaded.faults) std::fprintf(stderr, "%s\n", ToString(f).c_str());
    ui::RegisterGameArt(registry, loaded.catalog, raster);

    if (!o.picture.empty()) {
      const ui::Pixmap pm = Resolve(registry, fonts, o.picture, o.emoji);
      if (pm.Empty() || !SavePng(pm, o.out)) {
        std::fprintf(stderr, "cannot render %s\n", o.picture.c_str());
        rc = 1;
      }
    } else {
      std::vector<std::string> names;
      for (const auto& n : registry.Names())
        if (StartsWithAny(n, o.only) && (o.skip.empty() || !StartsWithAny(n, o.skip))) names.push_back(n);
      TTF_Font* label = fonts.Get("body", 12, false);
      const int labelH = 18;
      const int cellW = o.cell;
      const int cellH = o.cell + labelH;
      const int cols = std::min<int>(o.columns, std::max<size_t>(1, names.size()));
      // Rounds up: 23 names in 10 columns give (23 + 9) / 10 = 3 rows. The column count above is
      // never more than the number of names and never 0, so the division is valid even with no
      // names.
      const int rows = static_cast<int>((names.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
      // With no matching name there would be 0 rows; one blank cell is kept so there is still an
      // image to save.
      ui::Pixmap sheet(cols * cellW, std::max(1, rows) * cellH);
      for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
          uint8_t* p = sheet.At(x, y);
          const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
          p[0] = p[1] = p[2] = dark ? 214 : 236;
          p[3] = 255;
        }
      for (size_t i = 0; i < names.size(); ++i) {
        // The remainder gives the column and the quotient the row. With 10 columns and 168 px
        // cells, picture 23 is in column 3, row 2, at x = 504 and y = 2 * 186 = 372.
        const float cx = static_cast<float>(static_cast<int>(i) % cols * cellW);
        const float cy = static_cast<float>(static_cast<int>(i) / cols * cellH);
        const ui::Pixmap pm = Resolve(registry, fonts, names[i], o.emoji);
        // A picture that cannot be resolved leaves its checkerboard bare but still gets its label,
        // so the gap can be traced to a name.
        if (!pm.Empty()) {
          const float box = static_cast<float>(o.cell - 12);
          // The smaller ratio keeps the proportions and fits both sides. In a box of 156, a 312 by
          // 156 picture is scaled by 0.5 to 156 by 78 and centred; one smaller than the box is
          // enlarged.
          const float s = std::min(box / static_cast<float>(pm.width), box / static_cast<float>(pm.height));
          const float w = static_cast<float>(pm.width) * s;
          const float h = static_cast<float>(pm.height) * s;
          ui::DrawPixmap(sheet, pm, {cx + (static_cast<float>(cellW) - w) / 2, cy + 6 + (box - h) / 2, w, h});
        }
        const ui::Pixmap text = TextPixmap(label, names[i]);
        if (!text.Empty()) {
          // Long names are shrunk to the cell less 4 px, with the height scaled to match; short
          // ones keep their size.
          const float w = std::min(static_cast<float>(text.width), static_cast<float>(cellW - 4));
          const float h = static_cast<float>(text.height) * w / static_cast<float>(text.width);
          ui::DrawPixmap(sheet, text, {cx + (static_cast<float>(cellW) - w) / 2, cy + static_cast<float>(o.cell), w, h});
        }
      }
      if (!SavePng(sheet, o.out)) {
        std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
        rc = 1;
      } else {
        std::printf("%zu pictures -> %s\n", names.size(), o.out.c_str());
      }
    }
  }
  TTF_Quit();
  SDL_Quit();
  return rc;
}
