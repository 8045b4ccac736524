#include "engine/display/software_canvas.hpp"

#include <SDL.h>

#include "engine/display/display.hpp"

namespace eng {

SoftwareCanvas::SoftwareCanvas(int width, int height, FontBook& fonts, Log& log, Renderer::PathResolver resolve,
                               std::uint32_t format) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32));
  sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdl_) return;
  const int contentW = static_cast<int>(Display::kContentWidth), contentH = static_cast<int>(Display::kContentHeight);
  if (width != contentW || height != contentH) SDL_RenderSetLogicalSize(sdl_, contentW, contentH);
  renderer_ = std::make_unique<Renderer>(sdl_, fonts, log, std::move(resolve));
  renderer_->setTargetSurface([this] { return surface_; });
}

SoftwareCanvas::~SoftwareCanvas() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace eng
