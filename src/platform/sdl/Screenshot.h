#pragma once
// Writes what a renderer has drawn so far (before presenting) as a PNG file.
#include <string>

struct SDL_Renderer;

// False, with an error in the log, when the pixels cannot be read or the file written.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path);
