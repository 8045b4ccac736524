#include <SDL.h>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/renderer.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/system/device.hpp"

namespace eng {

namespace {
// A resizable window showing the content area letter-boxed. The mouse is one finger; Escape and
// Backspace are the device's back key.
class WindowBackend : public Backend {
 public:
  WindowBackend(App& app, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      app.log().error(std::string("no window: ") + SDL_GetError());
      return;
    }
    videoReady_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 500, 800,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      app.log().error(std::string("no window: ") + SDL_GetError());
      return;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
      app.log().error(std::string("no renderer: ") + SDL_GetError());
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(Display::kContentWidth), static_cast<int>(Display::kContentHeight));
    renderer_ = std::make_unique<Renderer>(sdl_, app.display().fonts(), app.log(),
                                           [&app](const std::string& p) { return app.assetPath(p); });
  }
  ~WindowBackend() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool ok() const { return renderer_ != nullptr; }
  bool isWindow() const override { return true; }
  Renderer& renderer() override { return *renderer_; }
  void present() override { SDL_RenderPresent(sdl_); }

  void pumpEvents(App& app) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: app.quitRequested = true; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) down_ = true, app.touch().began(e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          if (down_) app.touch().moved(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && down_) down_ = false, app.touch().ended(e.button.x, e.button.y);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
            app.device().pressKey("back", e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app.device().raise(AppEvent::Suspend);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) app.device().raise(AppEvent::Resume);
          break;
        default: break;
      }
    }
  }

 private:
  bool videoReady_ = false;
  bool down_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(App& app, const std::string& title) {
  auto b = std::make_unique<WindowBackend>(app, title);
  if (!b->ok()) return nullptr;
  return b;
}

}  // namespace eng
