// Writes the game's icon at the usual desktop sizes: OUT/<N>x<N>/apps/wordsearch.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/PixmapSurface.h"
#include "ui/AppIcon.h"

// Paints and saves the icon once per size, smallest first; the first failed save ends the run with
// 1, keeping sizes already written, while a wrong argument count returns 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n", argv[0]);
    return 2;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    // The error_code overload reports failure without throwing.
    std::filesystem::create_directories(dir, ec);
    if (!SavePixmapPng(ui::PaintAppIcon(size), (dir / "wordsearch.png").string())) return 1;
  }
  return 0;
}
