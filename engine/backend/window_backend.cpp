#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/picture_library.hpp"
#include "engine/display/renderer.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/text_field.hpp"

namespace eng {

namespace {
constexpr int kMinWidth = 300, kMinHeight = 480;

// The first window: the content's shape, as tall as most of the usable display area allows.
SDL_Rect firstWindowSize() {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  float h = std::min(Display::kContentHeight, usable.h * 0.9f);
  float w = h * Display::kContentWidth / Display::kContentHeight;
  if (w > usable.w * 0.9f) w = usable.w * 0.9f, h = w * Display::kContentHeight / Display::kContentWidth;
  return {0, 0, std::max(kMinWidth, static_cast<int>(w)), std::max(kMinHeight, static_cast<int>(h))};
}

// True when the renderer draws through OpenGL that is itself a software rasteriser (no GPU): SDL's
// own software renderer then draws the same frames for a fraction of the memory and time.
bool isSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const char* name = reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// Without a GPU render node (or with Mesa told to draw in software) OpenGL can only be a software
// rasteriser; not even trying it spares its start-up and its memory.
bool noGpu() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
}

// A resizable window showing the content area letter-boxed. The mouse is one finger; Escape and
// Backspace are the device's back key; F11 switches to full screen and back.
class WindowBackend : public Backend {
 public:
  WindowBackend(App& app, const WindowLook& look) : log_(app.log()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      app.log().error(std::string("no window: ") + SDL_GetError());
      return;
    }
    videoReady_ = true;
    SDL_Rect size = firstWindowSize();
    window_ = SDL_CreateWindow(look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      app.log().error(std::string("no window: ") + SDL_GetError());
      return;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    // Text input (and the input method's window) only while a text field has the keyboard.
    SDL_StopTextInput();
    app.module<TextFields>().onKeyboardWanted = [this, &app](bool on) {
      if (!on) return SDL_StopTextInput();
      placeCandidateWindow(app);
      SDL_StartTextInput();
    };
    if (!look.iconPath.empty()) {
      if (SDL_Surface* icon = loadPicture(app.assetPath(look.iconPath))) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
      }
    }
    // Set before the renderer makes any texture: pictures and text scale with the best filter SDL has.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    sdl_ = createRenderer();
    if (!sdl_) {
      app.log().error(std::string("no renderer: ") + SDL_GetError());
      return;
    }
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(Display::kContentWidth), static_cast<int>(Display::kContentHeight));
    renderer_ = std::make_unique<Renderer>(sdl_, app.display().fonts(), app.log(),
                                           [&app](const std::string& p) { return app.assetPath(p); });
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer draws into the window's own surface; a frame then redraws only what
    // changed, and only that goes to the screen.
    if (software_) renderer_->setTargetSurface([w = window_] { return SDL_GetWindowSurface(w); });
    requestRedraw();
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
  void present() override {
    // Only what the frame drew goes to the screen: its changed boxes, or the content area of a whole
    // frame whose letter-box bars stood.
    const auto& boxes = renderer_->changedPixels();
    if (software_ && (renderer_->lastFramePartial() || !boxes.empty())) {
      SDL_RenderFlush(sdl_);
      if (!boxes.empty()) SDL_UpdateWindowSurfaceRects(window_, boxes.data(), static_cast<int>(boxes.size()));
      return;
    }
    SDL_RenderPresent(sdl_);
  }
  void waitEvents(int ms) override { SDL_WaitEventTimeout(nullptr, ms); }

  int refreshRate() const override {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
  }
  bool showing() const override {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
  }

  void pumpEvents(App& app, bool playerInput) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) app.quitRequested = true;
      if (e.type == SDL_WINDOWEVENT) windowEvent(app, e.window.event);
      if (playerInput) input(app, e);
    }
  }

 private:
  // The input method's candidate window opens under the field that has the keyboard.
  void placeCandidateWindow(App& app) {
    TextField* field = app.module<TextFields>().focused();
    if (!field || !sdl_) return;
    const Bounds b = field->contentBounds();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderLogicalToWindow(sdl_, b.xMin, b.yMin, &x0, &y0);
    SDL_RenderLogicalToWindow(sdl_, b.xMax, b.yMax, &x1, &y1);
    SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_SetTextInputRect(&rect);
  }

  SDL_Renderer* createRenderer() {
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the player's choice stands
    if (!chosen && noGpu()) {
      log_.debug("### window: no GPU here; using SDL's software renderer");
      return softwareRenderer();
    }
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && !chosen && isSoftwareGl(r)) {
      log_.debug("### window: OpenGL draws in software here; using SDL's software renderer");
      SDL_DestroyRenderer(r);
      r = nullptr;
    }
    return r ? r : softwareRenderer();
  }

  // SDL would show the software renderer's frames through a texture of an accelerated renderer,
  // software OpenGL here; the window's own framebuffer shows them without it.
  SDL_Renderer* softwareRenderer() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }

  void windowEvent(App& app, Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        suspended_ = true;
        app.device().raise(AppEvent::Suspend);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        if (suspended_) suspended_ = false, app.device().raise(AppEvent::Resume);
        if (renderer_) renderer_->invalidate();
        requestRedraw();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
        if (renderer_) renderer_->invalidate();
        requestRedraw();
        break;
      default: break;
    }
  }

  void input(App& app, const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) down_ = true, app.touch().began(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (down_) app.touch().moved(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && down_) down_ = false, app.touch().ended(e.button.x, e.button.y);
        break;
      case SDL_TEXTINPUT:
        app.module<TextFields>().typeText(e.text.text);
        break;
      case SDL_TEXTEDITING:
        app.module<TextFields>().composeText(e.edit.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        SDL_Keycode key = e.key.keysym.sym;
        // While a field has the keyboard, Backspace deletes and Return submits; they are not the back key.
        auto& fields = app.module<TextFields>();
        if (fields.focused() && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
          if (e.type == SDL_KEYDOWN) key == SDLK_BACKSPACE ? fields.backspace() : fields.returnKey();
          break;
        }
        if (e.key.repeat) break;
        if (key == SDLK_F11 && e.type == SDL_KEYDOWN) toggleFullscreen();
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
          app.device().pressKey("back", e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up);
        break;
      }
      default: break;
    }
  }

  void toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    requestRedraw();
  }

  Log& log_;
  bool videoReady_ = false;
  bool down_ = false;
  bool suspended_ = false;
  bool software_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(App& app, const WindowLook& look) {
  auto b = std::make_unique<WindowBackend>(app, look);
  if (!b->ok()) return nullptr;
  return b;
}

}  // namespace eng
