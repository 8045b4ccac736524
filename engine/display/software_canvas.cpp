/*
 * Builds a chain of zeroed pixel block, SDL surface, SDL renderer and Renderer, each made only
 * when the one before it exists. A size of zero or less, or a failed step, leaves the rest null,
 * so ok() is false and renderer() must not be called.
 */
#include "engine/display/software_canvas.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/display/display.hpp"

namespace eng {

SoftwareCanvas::SoftwareCanvas(int width, int height, FontBook& fonts, Log& log, Renderer::PathResolver resolve,
                               std::uint32_t format) {
  // Zeroed pages of their own, which take memory only once drawn on: a headless run that takes no
  // shot never draws.
  if (width <= 0 || height <= 0) return;
  const int pitch = width * 4;
  pixels_ = std::calloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), 1);
  if (pixels_)
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width, height, 32, pitch,
                                                  format ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32));
  sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdl_) return;
  const int contentW = static_cast<int>(Display::kContentWidth), contentH = static_cast<int>(Display::kContentHeight);
  if (width != contentW || height != contentH) SDL_RenderSetLogicalSize(sdl_, contentW, contentH);
  renderer_ = std::make_unique<Renderer>(sdl_, fonts, log, std::move(resolve));
  renderer_->setTargetSurface([this] { return surface_; });
}

SoftwareCanvas::~SoftwareCanvas() {
  // Users go before what they use: the Renderer draws through sdl_, which draws into surface_, and
  // SDL_FreeSurface leaves pixels_ to its owner, here.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  std::free(pixels_);
}

}  // namespace eng
