#pragma once
// Two software canvases of one size drawing the same stage: one as the game draws (only what changed
// between frames, small scaled pictures stretched once), the other the plain way (every frame whole,
// every scaled picture stretched as it is drawn). They must agree pixel for pixel.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/software_canvas.hpp"
#include "engine/display/stage.hpp"

namespace testing_support {

// Pictures scale with the filter a window uses, while the pair lives.
class WindowScaling {
 public:
  WindowScaling() {
    const char* old = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    old_ = old ? old : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
  }
  ~WindowScaling() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, old_.empty() ? nullptr : old_.c_str()); }

 private:
  std::string old_;
};

// The first row where two surfaces of one size and format differ, or -1.
inline int firstDifferingRow(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch, static_cast<const char*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0)
      return y;
  return -1;
}

// A canvas that draws every frame whole and stretches every scaled picture as it is drawn: what a
// frame must look like.
inline std::unique_ptr<eng::SoftwareCanvas> wholeFrameCanvas(eng::App& app, int width, int height, Uint32 format = 0) {
  auto canvas = std::make_unique<eng::SoftwareCanvas>(width, height, app.display().fonts(), app.log(),
                                                      [&app](const std::string& p) { return app.assetPath(p); }, format);
  canvas->renderer().setPartialRedraw(false);
  canvas->renderer().setPrescale(false);
  return canvas;
}

class CanvasPair {
 public:
  // format: the canvases' pixel format (0: RGBA, byte for byte); a window's differs.
  CanvasPair(eng::App& app, int width, int height, Uint32 format = 0)
      : width_(width), height_(height), format_(format),
        partial_(std::make_unique<eng::SoftwareCanvas>(width, height, app.display().fonts(), app.log(),
                                                       [&app](const std::string& p) { return app.assetPath(p); }, format)),
        whole_(wholeFrameCanvas(app, width, height, format)) {}
  bool ok() const { return partial_->ok() && whole_->ok(); }
  // Draws the stage on both; the first row where they differ, or -1.
  int drawAndCompare(eng::App& app) {
    partial_->renderer().draw(app.stage().root(), app.stage().clearColor);
    whole_->renderer().draw(app.stage().root(), app.stage().clearColor);
    if (partial_->renderer().lastFramePartial()) ++partialFrames;
    return firstDifferingRow(partial_->surface(), whole_->surface());
  }
  std::string name() const {
    return std::to_string(width_) + "x" + std::to_string(height_) + (format_ ? std::string(" ") + SDL_GetPixelFormatName(format_) : "");
  }
  eng::Renderer& partial() { return partial_->renderer(); }
  int partialFrames = 0;

 private:
  int width_, height_;
  Uint32 format_;
  std::unique_ptr<eng::SoftwareCanvas> partial_, whole_;
};

}  // namespace testing_support
