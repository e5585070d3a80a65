/*
 * Reads the renderer's current output into a temporary surface, makes it opaque and writes it as a
 * PNG. Once the surface exists it is freed whether or not the later steps succeed.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path) {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error("[Screenshot] No output to read: {}", SDL_GetError());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    Log::Error("[Screenshot] Cannot make a surface: {}", SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    Log::Error("[Screenshot] Cannot read the pixels: {}", SDL_GetError());
  } else {
    // A screenshot is opaque, whatever alpha the target kept.
    auto* px = static_cast<uint8_t*>(shot->pixels);
    // RGBA32 means bytes in the order R, G, B, A on any machine, so alpha is at offset 3; rows are
    // stepped by pitch, which may exceed w * 4.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("[Screenshot] Cannot write {}: {}", path, IMG_GetError());
  }
  SDL_FreeSurface(shot);
  return ok;
}
