#pragma once
#include <memory>
#include <string>

namespace eng {

class App;
class Renderer;

// Where the display list is drawn: a real window or an offscreen surface.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Renderer& renderer() = 0;
  virtual void present() {}
  // Turns pending window events into touches, keys and app events. Without player input (a script
  // plays the window) only the window's own events are handled. Headless: nothing to do.
  virtual void pumpEvents(App& app, bool playerInput = true) {}
  // Sleeps until a window event arrives or ms have passed.
  virtual void waitEvents(int ms) {}
  virtual bool isWindow() const { return false; }
  // The display's refresh rate in frames a second.
  virtual int refreshRate() const { return 60; }
  // False while the window is minimised or hidden: nothing needs drawing then.
  virtual bool showing() const { return true; }
  // A window that was exposed, resized or rescaled must be drawn again even if the stage is unchanged.
  bool takeRedrawRequest() {
    bool r = redraw_;
    redraw_ = false;
    return r;
  }
  void requestRedraw() { redraw_ = true; }

 private:
  bool redraw_ = false;
};

std::unique_ptr<Backend> makeHeadlessBackend(App& app);

// What the window shows of the program around the game.
struct WindowLook {
  std::string title;
  std::string iconPath;  // a game-relative picture; none when empty
};
// Falls back to nothing (and logs why) when no window can be opened.
std::unique_ptr<Backend> makeWindowBackend(App& app, const WindowLook& look);

}  // namespace eng
