#include "engine/display/picture_library.hpp"

#include "engine/system/shared_library.hpp"

namespace eng {

namespace {
bool bind(SharedLibrary& file, PictureLibrary& p) {
  decltype(&IMG_Init) init = nullptr;
  if (!(file.bind(init, "IMG_Init") && file.bind(p.Load, "IMG_Load") && file.bind(p.SavePNG, "IMG_SavePNG")))
    return false;
  // The formats' own set-up, once and here: reads on the decoding thread and the frame thread
  // then find it done.
  init(IMG_INIT_PNG | IMG_INIT_JPG);
  return true;
}
}  // namespace

const PictureLibrary& pictureLibrary() {
  static const PictureLibrary library = openLibrary<PictureLibrary>("libSDL2_image-2.0.so.0", bind);
  return library;
}

SDL_Surface* loadPicture(const std::string& path) {
  const PictureLibrary& images = pictureLibrary();
  if (!images.ok) {
    SDL_SetError("%s", images.error.c_str());
    return nullptr;
  }
  return images.Load(path.c_str());
}

bool savePng(SDL_Surface* surface, const std::string& path) {
  const PictureLibrary& images = pictureLibrary();
  return images.ok && images.SavePNG(surface, path.c_str()) == 0;
}

}  // namespace eng
