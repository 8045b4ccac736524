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

class CanvasPair {
 public:
  CanvasPair(eng::App& app, int width, int height)
      : width_(width), height_(height), partial_(make(app)), whole_(make(app)) {
    whole_->renderer().setPartialRedraw(false);
    whole_->renderer().setPrescale(false);
  }
  bool ok() const { return partial_->ok() && whole_->ok(); }
  // Draws the stage on both; the first row where they differ, or -1.
  int drawAndCompare(eng::App& app) {
    partial_->renderer().draw(app.stage().root(), app.stage().clearColor);
    whole_->renderer().draw(app.stage().root(), app.stage().clearColor);
    if (partial_->renderer().lastFramePartial()) ++partialFrames;
    SDL_Surface* a = partial_->surface();
    SDL_Surface* b = whole_->surface();
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch, static_cast<const char*>(b->pixels) + y * b->pitch,
                      static_cast<std::size_t>(a->w) * 4) != 0)
        return y;
    return -1;
  }
  std::string name() const { return std::to_string(width_) + "x" + std::to_string(height_); }
  eng::Renderer& partial() { return partial_->renderer(); }
  int partialFrames = 0;

 private:
  std::unique_ptr<eng::SoftwareCanvas> make(eng::App& app) {
    return std::make_unique<eng::SoftwareCanvas>(width_, height_, app.display().fonts(), app.log(),
                                                 [&app](const std::string& p) { return app.assetPath(p); });
  }
  int width_, height_;
  std::unique_ptr<eng::SoftwareCanvas> partial_, whole_;
};

}  // namespace testing_support
