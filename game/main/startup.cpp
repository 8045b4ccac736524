#include "game/main/startup.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/main/demo.hpp"
#include "game/main/edition.hpp"

namespace lintrel {

void startApp(eng::App& app, const Edition& edition) {
  registerDemoScene(app);
  app.device().raise(eng::AppEvent::Start);
  app.scenes().gotoScene("demo");
}

}  // namespace lintrel
