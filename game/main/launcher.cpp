#include "game/main/launcher.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "engine/system/device.hpp"
#include "game/main/edition.hpp"
#include "game/main/startup.hpp"

namespace lintrel {

namespace {

struct Options {
  bool headless = false;
  std::string documents, script, out = ".", link;
  std::optional<double> seed;
  std::optional<std::int64_t> clock;
};

void usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--documents DIR] [--seed N] [--clock EPOCH] [LINK]\n"
               "       %s --headless --script FILE [--out DIR] [--documents DIR] [--seed N] [--clock EPOCH] [LINK]\n",
               program, program);
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--documents" || a == "--script" || a == "--out" || a == "--seed" || a == "--clock") {
      if (!(v = value())) return std::nullopt;
      try {
        if (a == "--documents") o.documents = *v;
        if (a == "--script") o.script = *v;
        if (a == "--out") o.out = *v;
        if (a == "--seed") o.seed = std::stod(*v);
        if (a == "--clock") o.clock = std::stoll(*v);
      } catch (const std::exception&) {
        std::fprintf(stderr, "%s: %s is not a number\n", a.c_str(), v->c_str());
        return std::nullopt;
      }
    } else if (!a.empty() && a[0] != '-' && o.link.empty()) {
      o.link = a;  // an app link, as a phone hands over the link the app was opened by
    } else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return std::nullopt;
    }
  }
  if (o.headless && o.script.empty()) {
    std::fprintf(stderr, "--headless needs --script\n");
    return std::nullopt;
  }
  return o;
}

void runWindow(eng::App& app) {
  const Uint64 frameTicks = SDL_GetPerformanceFrequency() / eng::FrameClock::kFramesPerSecond;
  Uint64 next = SDL_GetPerformanceCounter();
  while (!app.quitRequested) {
    app.backend()->pumpEvents(app);
    app.step();
    app.draw();
    next += frameTicks;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
    else next = now;  // a slow frame: do not try to catch up
  }
}

}  // namespace

int runLintrel(int argc, char** argv, const Edition& edition) {
  auto options = parse(argc, argv);
  if (!options) {
    usage(argv[0]);
    return 2;
  }
  // A headless run plays no sound: the dummy output keeps it from probing for sound cards.
  if (options->headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::AppConfig config;
  config.appName = edition.appName;
  config.documentsDir = options->documents;
  config.seed = options->seed;
  config.clockStart = options->clock;
  if (options->headless && !options->clock) config.clockStart = static_cast<std::int64_t>(std::time(nullptr));
  config.backend = options->headless ? eng::BackendKind::Headless : eng::BackendKind::Window;
  eng::App app(config);
  if (!app.backend()) {
    std::fprintf(stderr, "%s: could not open a %s\n", edition.programName.c_str(),
                 options->headless ? "headless renderer" : "window");
    return 1;
  }
  if (!options->link.empty()) app.device().launchArgs.push_back(options->link);
  startApp(app, edition);
  // As on a phone: the platform reports the start after the start-up script has run, then hands
  // over the link the app was opened by.
  app.device().raise(eng::AppEvent::Start);
  if (!options->link.empty()) app.device().raise(eng::AppEvent::OpenUrl, options->link);
  int status = 0;
  if (options->headless) {
    eng::Driver driver(app, options->out);
    app.step();
    status = driver.runScript(options->script);
  } else {
    runWindow(app);
  }
  app.device().raise(eng::AppEvent::Exit);
  return status;
}

}  // namespace lintrel
