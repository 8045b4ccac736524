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
  // Turns pending window events into touches, keys and app events. Headless: nothing to do.
  virtual void pumpEvents(App& app) {}
  virtual bool isWindow() const { return false; }
};

std::unique_ptr<Backend> makeHeadlessBackend(App& app);
// Falls back to nothing (and logs why) when no window can be opened.
std::unique_ptr<Backend> makeWindowBackend(App& app, const std::string& title);

}  // namespace eng
