#pragma once
// The game's own window, checked frame by frame: what it shows (its surface, in its own pixel
// format, letter-box bars and all) against the stage drawn whole on a canvas of that size and format.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/software_canvas.hpp"
#include "support/canvas_pair.hpp"

namespace testing_support {

class WindowFrames {
 public:
  explicit WindowFrames(eng::App& app) : app_(app) {
    if (!app.backend() || !app.renderer()) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer()->sdl(), &info);
    window_ = (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_RenderGetWindow(app.renderer()->sdl()) : nullptr;
  }
  // False where the window draws on a GPU (or none opened): its pixels are not the surface's then.
  bool ok() const { return window_ != nullptr; }
  void resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    app_.backend()->pumpEvents(app_, false);
    whole_.reset();
  }
  // Draws a frame as the game does; the first row where the window differs from the whole frame, or -1.
  int drawAndCompare() {
    app_.draw();
    ++frames;
    if (app_.renderer()->lastFramePartial()) ++partialFrames;
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return 0;
    if (!whole_ || whole_->surface()->w != shown->w || whole_->surface()->h != shown->h)
      whole_ = wholeFrameCanvas(app_, shown->w, shown->h, shown->format->format);
    whole_->renderer().draw(app_.stage().root(), app_.stage().clearColor);
    return firstDifferingRow(shown, whole_->surface());
  }
  SDL_Window* window() { return window_; }
  int frames = 0, partialFrames = 0;

 private:
  eng::App& app_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<eng::SoftwareCanvas> whole_;
};

}  // namespace testing_support
