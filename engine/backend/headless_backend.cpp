#include <SDL.h>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/renderer.hpp"

namespace eng {

namespace {
// The software renderer on an 800 x 1280 surface: needs no display, and draws pixel for pixel what
// a window under the software renderer shows.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(App& app) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Display::kContentWidth),
                                              static_cast<int>(Display::kContentHeight), 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) app.log().error(std::string("headless renderer unavailable: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(sdl_, app.display().fonts(), app.log(),
                                           [&app](const std::string& p) { return app.assetPath(p); });
  }
  ~HeadlessBackend() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  Renderer& renderer() override { return *renderer_; }
  bool ok() const { return sdl_ != nullptr; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(App& app) {
  auto b = std::make_unique<HeadlessBackend>(app);
  if (!b->ok()) return nullptr;
  return b;
}

}  // namespace eng
