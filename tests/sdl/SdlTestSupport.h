#pragma once
// SDL with its dummy drivers and a software renderer on a surface: no display, no sound
// device needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/SdlCanvas.h"
#include "ui/Color.h"

inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A whole run of the game in an empty folder of its own: dummy drivers, the log quiet, and
// the player's own data folder out of reach (XDG_DATA_HOME points inside root).
inline void StartRunFolder(const std::filesystem::path& root) {
  UseDummyDrivers();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  Log::SetSuppressed(true);
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One software-rendered target with the fonts, pictures and canvas on it.
struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<PictureLibrary> pictures;
  std::unique_ptr<SdlCanvas> canvas;

  // straight: the canvas composes into the surface itself, as headless runs do;
  // otherwise it draws through the renderer, as in a window.
  SoftwareTarget(int w, int h, bool straight, SdlCanvas::Options options = {}) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (straight) options.target = surface;
    fonts = std::make_unique<FontLibrary>();
    pictures = std::make_unique<PictureLibrary>(renderer, *fonts);
    canvas = std::make_unique<SdlCanvas>(renderer, *fonts, *pictures, options);
  }
  ~SoftwareTarget() {
    canvas.reset();
    pictures.reset();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  bool ok() const { return surface && renderer; }

  ui::Color Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
      ADD_FAILURE() << "pixel " << x << "," << y << " is off the target";
      return ui::Color::Clear();
    }
    SDL_RenderFlush(renderer);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t v;
    memcpy(&v, row + x * 4, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, surface->format, &r, &g, &b, &a);
    return ui::Color::FromBytes(r, g, b, 255);
  }
};

class SdlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseDummyDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }
};

inline bool Near(const ui::Color& a, const ui::Color& b, float tolerance = 3.0f / 255) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
