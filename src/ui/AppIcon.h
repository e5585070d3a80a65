#pragma once
// The game's icon, painted at any size from the same shapes as its pictures: a rounded
// tile of letter cells with a found-word capsule across it. Used for the window's icon
// and for the icon files an install puts in place.
#include "ui/PictureArt.h"

namespace ui {
// A square icon size x size pixels (16 and up).
Pixmap PaintAppIcon(int size);
}  // namespace ui
