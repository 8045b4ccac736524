#include "engine/display/picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace eng {

namespace {
bool isOpaque(SDL_Surface* s) {
  if (!s) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

DecodedPicture decodePicture(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  return {s, isOpaque(s)};
}

std::shared_future<DecodedPicture> decodeInBackground(const std::string& file) {
  // The image libraries are loaded once, here, before any thread decodes with them.
  static std::once_flag loaded;
  std::call_once(loaded, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  return std::async(std::launch::async, [file] { return decodePicture(file); }).share();
}

}  // namespace eng
