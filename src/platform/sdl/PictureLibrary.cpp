/*
 * Turns picture names into textures on demand and caches the result by name, whether or not it
 * worked. Get looks in the map and calls Make on a miss; Make sends emoji names to SDL_ttf,
 * paintings to Upload, and what it cannot resolve to Placeholder, which itself goes through
 * Upload. SetFrame must keep advancing for Evict to have an effect, and the renderer must outlive
 * the library because the destructor frees its textures.
 */
#include "platform/sdl/PictureLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <utf8.h>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"

namespace {
// Aliases may point at aliases; a loop among them ends here.
constexpr int kMaxAliasDepth = 8;
}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
  ui::RegisterBuiltinArt(registry_);
}

PictureLibrary::~PictureLibrary() {
  for (auto& [name, pic] : pictures_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
}

// The reference points into a map node: it stays valid while other pictures are added, and until
// Evict drops this one.
const PictureLibrary::Picture& PictureLibrary::Get(std::string_view name) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) it = pictures_.emplace(std::string(name), Make(name, 0)).first;
  it->second.lastUsed = frame_;
  return it->second;
}

// The limit itself is still kept: with lastUsed 10 and maxAge 5 a picture survives frame 15 and
// goes at frame 16. Each texture is freed before its entry, as Picture has no destructor of its
// own.
size_t PictureLibrary::Evict(uint64_t maxAge) {
  size_t dropped = 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ > it->second.lastUsed + maxAge) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

PictureLibrary::Picture PictureLibrary::Make(std::string_view name, int depth) {
  if (name.starts_with(kEmojiPrefix)) return MakeEmoji(name);
  const ui::PictureRegistry::Entry* entry = registry_.Find(name);
  if (!entry) return Placeholder(name, "unknown picture");
  if (entry->paint) return Upload(entry->paint());
  // Get starts at depth 0, so eight aliases in a row still reach a painting at depth 8; a ninth
  // gives the placeholder.
  if (depth >= kMaxAliasDepth) return Placeholder(name, "aliases run in a circle");
  return Make(entry->alias, depth + 1);
}

PictureLibrary::Picture PictureLibrary::Upload(const ui::Pixmap& painted) {
  Picture pic;
  if (painted.Empty()) return pic;
  // A copy, because the bleeding changes pixels and the SDL surface below borrows this buffer
  // without copying it; pm must outlive the surface.
  ui::Pixmap pm = painted;
  pic.opaque = pm.IsOpaque();
  if (!pic.opaque) ui::BleedIntoTransparent(pm);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pm.rgba.data(), pm.width, pm.height, 32, pm.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("[PictureLibrary] Cannot make a surface: {}", SDL_GetError());
    return pic;
  }
  if (pic.opaque) {
    // Without alpha the texture takes the screen's own format, so copying it (a whole
    // background) is a plain copy of memory.
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
      SDL_FreeSurface(surface);
      surface = rgb;
    }
  }
  pic.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!pic.texture) {
    Log::Error("[PictureLibrary] Cannot make a texture: {}", SDL_GetError());
    return pic;
  }
  SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
  pic.width = pm.width;
  pic.height = pm.height;
  pic.borders = pm.borders;
  ++rasterCount_;
  return pic;
}

PictureLibrary::Picture PictureLibrary::MakeEmoji(std::string_view name) {
  const std::string_view glyphs = name.substr(kEmojiPrefix.size());
  if (glyphs.empty() || !utf8::is_valid(glyphs.begin(), glyphs.end())) return Placeholder(name, "not an emoji");
  TTF_Font* font = fonts_.Emoji();
  if (!font) return Placeholder(name, "no emoji font");
  auto it = glyphs.begin();
  // Validity was checked above, so next cannot throw here. Only the first code point is looked up
  // in the font; the rest of a sequence is not.
  const uint32_t first = utf8::next(it, glyphs.end());
  if (!TTF_GlyphIsProvided32(font, first)) return Placeholder(name, "the emoji font has no such glyph");
  const std::string text(glyphs);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return Placeholder(name, TTF_GetError());
  Picture pic;
  pic.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (pic.texture) {
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
    pic.width = surface->w;
    pic.height = surface->h;
    ++rasterCount_;
  } else {
    Log::Error("[PictureLibrary] Cannot make a texture: {}", SDL_GetError());
  }
  SDL_FreeSurface(surface);
  return pic;
}

PictureLibrary::Picture PictureLibrary::Placeholder(std::string_view name, std::string_view why) {
  if (warned_.insert(std::string(name)).second) Log::Warning("[PictureLibrary] {}: {}", why, name);
  Picture pic = Upload(ui::PaintPlaceholder());
  pic.placeholder = true;
  return pic;
}
