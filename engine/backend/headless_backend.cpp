#include <SDL.h>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/software_canvas.hpp"

namespace eng {

namespace {
// The software renderer on an 800 x 1280 surface: needs no display, and draws pixel for pixel what
// a window under the software renderer shows.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(App& app)
      : canvas_(static_cast<int>(Display::kContentWidth), static_cast<int>(Display::kContentHeight),
                app.display().fonts(), app.log(), [&app](const std::string& p) { return app.assetPath(p); }) {
    if (!canvas_.ok()) {
      app.log().error(std::string("headless renderer unavailable: ") + SDL_GetError());
      return;
    }
    // Nothing is drawn here but a shot: a picture is decoded when a shot first shows it, never ahead.
    canvas_.renderer().setDecodeAhead(false);
  }
  Renderer& renderer() override { return canvas_.renderer(); }
  bool ok() const { return canvas_.ok(); }

 private:
  SoftwareCanvas canvas_;
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(App& app) {
  auto b = std::make_unique<HeadlessBackend>(app);
  if (!b->ok()) return nullptr;
  return b;
}

}  // namespace eng
