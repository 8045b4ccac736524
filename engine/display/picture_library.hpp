#pragma once
#include <SDL_image.h>

#include <string>

#include "engine/system/shared_library.hpp"

namespace eng {

// The functions of SDL_image the engine reads and writes pictures with. The library and the codecs
// it pulls in (PNG, JPEG, TIFF, WebP ...) are opened with the first picture read or written, not at
// start-up. When SDL_image cannot be opened, `ok` is false, `error` says why and every picture
// reads as missing.
struct PictureLibrary : LibraryFunctions {
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;
};

// Opened on the first call, from any thread; the same record ever after.
const PictureLibrary& pictureLibrary();

// The picture in that file, or null when it cannot be read (SDL_GetError says why) or SDL_image
// cannot be opened.
SDL_Surface* loadPicture(const std::string& path);
// Writes the surface as a PNG file; false when it cannot (or SDL_image cannot be opened).
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng
