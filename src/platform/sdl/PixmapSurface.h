#pragma once
// The game's painted pixmaps as SDL surfaces: for the window icon and for PNG files.
#include <string>

#include "ui/PictureArt.h"

struct SDL_Surface;

// A surface owning a copy of the pixels (free it with SDL_FreeSurface); null on failure.
SDL_Surface* SurfaceFromPixmap(const ui::Pixmap& pm);
// False, with an error in the log, when the file cannot be written.
bool SavePixmapPng(const ui::Pixmap& pm, const std::string& path);
