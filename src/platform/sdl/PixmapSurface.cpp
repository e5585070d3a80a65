/*
 * Copies a pixmap into a new SDL surface and, for saving, writes that surface as a PNG and frees
 * it again. An empty pixmap gives null, which the saving function reports as a failure.
 */
#include "platform/sdl/PixmapSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"

SDL_Surface* SurfaceFromPixmap(const ui::Pixmap& pm) {
  if (pm.Empty()) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pm.width, pm.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Row by row, since SDL may pad each row: pitch can exceed width * 4.
  for (int y = 0; y < pm.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, pm.At(0, y),
                static_cast<size_t>(pm.width) * 4);
  return s;
}

bool SavePixmapPng(const ui::Pixmap& pm, const std::string& path) {
  SDL_Surface* s = SurfaceFromPixmap(pm);
  if (!s) {
    Log::Error("[PixmapSurface] Cannot make a surface for {}: {}", path, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("[PixmapSurface] Cannot write {}: {}", path, IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}
