#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/renderer.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// SDL's software renderer drawing into a surface of its own: the headless output, and any other
// picture of the stage at a given pixel size (the content letter-boxed and scaled to it), in a
// 32-bit pixel format (a window's own, for one).
class SoftwareCanvas {
 public:
  // format: an SDL pixel format; 0 is RGBA, byte for byte.
  SoftwareCanvas(int width, int height, FontBook& fonts, Log& log, Renderer::PathResolver resolve,
                 std::uint32_t format = 0);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  Renderer& renderer() { return *renderer_; }
  SDL_Surface* surface() { return surface_; }

 private:
  void* pixels_ = nullptr;  // the surface's
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
