#include "game/main/launcher.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/backend.hpp"
#include "engine/backend/video_session.hpp"
#include "engine/core/app.hpp"
#include "engine/core/run_loop.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/stage_signature.hpp"
#include "engine/driver/driver.hpp"
#include "engine/system/device.hpp"
#include "game/main/edition.hpp"
#include "game/main/launch_options.hpp"
#include "game/main/startup.hpp"

namespace lintrel {

namespace {

// A script played in the window: the driver steps the clock as in a headless run, so both end alike;
// the window shows each step that changed the stage and takes no player input meanwhile.
int runScriptInWindow(eng::App& app, const LaunchOptions& o) {
  eng::Driver driver(app, o.out);
  std::uint64_t shown = 0;
  app.addFrameListener(eng::kAppOwner, [&app, &shown] {
    app.backend()->pumpEvents(app, false);
    std::uint64_t now = eng::stageSignature(app.stage().root(), app.stage().clearColor);
    if (now != shown || app.backend()->takeRedrawRequest()) shown = now, app.draw();
  });
  app.step();
  return driver.runScript(o.script);
}

}  // namespace

int runLintrel(int argc, char** argv, const Edition& edition) {
  const std::string& program = edition.programName;
  LaunchRead read = readLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!read.options) {
    const char* p = program.c_str();
    std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", p, read.fault.c_str(), p);
    return 2;
  }
  const LaunchOptions& options = *read.options;
  if (options.help) {
    printUsage(stdout, program);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", program.c_str(), edition.settings.buildTag.c_str());
    return 0;
  }
  // A window needs a display: without one the game says so before it starts its sound or touches
  // the player's files, and stops.
  std::optional<eng::VideoSession> video;
  if (!options.headless) {
    video.emplace();
    if (!video->problem().empty()) {
      std::fprintf(stderr, "%s: %s; to run headless: %s --headless --script FILE\n", program.c_str(),
                   video->problem().c_str(), program.c_str());
      return 1;
    }
  }
  // A script run plays no sound: the dummy output keeps it from probing for sound cards, and a
  // window run of a script ends as its headless run does.
  bool scripted = options.headless || !options.script.empty();
  if (scripted) setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::AppConfig config;
  config.appName = edition.appName;
  config.documentsDir = options.documents;
  config.seed = options.seed;
  config.clockStart = options.clock;
  if (scripted && !options.clock) config.clockStart = static_cast<std::int64_t>(std::time(nullptr));
  config.backend = options.headless ? eng::BackendKind::Headless : eng::BackendKind::Window;
  config.windowTitle = edition.pro ? "Lintrel Pro" : "Lintrel";
  config.windowIcon = edition.pro ? "assets/other/ourgames_lintrel_pro.png" : "assets/other/ourgames_lintrel.png";
  eng::App app(config);
  if (!app.backend()) {
    std::fprintf(stderr, "%s: could not open a %s\n", edition.programName.c_str(),
                 options.headless ? "headless renderer" : "window");
    return 1;
  }
  if (!options.link.empty()) app.device().launchArgs.push_back(options.link);
  startApp(app, edition);
  // As on a phone: the platform reports the start after the start-up script has run, then hands
  // over the link the app was opened by.
  app.device().raise(eng::AppEvent::Start);
  if (!options.link.empty()) app.device().raise(eng::AppEvent::OpenUrl, options.link);
  int status = 0;
  if (options.headless) {
    eng::Driver driver(app, options.out);
    app.step();
    status = driver.runScript(options.script);
  } else if (!options.script.empty()) {
    status = runScriptInWindow(app, options);
  } else {
    eng::RunLoop(app).run();
  }
  app.device().raise(eng::AppEvent::Exit);
  return status;
}

}  // namespace lintrel
