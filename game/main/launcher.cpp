#include "game/main/launcher.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/core/run_loop.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/stage_signature.hpp"
#include "engine/driver/driver.hpp"
#include "engine/system/device.hpp"
#include "game/main/edition.hpp"
#include "game/main/startup.hpp"

namespace lintrel {

namespace {

struct Options {
  bool headless = false;
  bool help = false;
  std::string documents, script, out = ".", link;
  std::optional<double> seed;
  std::optional<std::int64_t> clock;
};

void usage(std::FILE* to, const char* program) {
  std::fprintf(to,
               "usage: %s [--documents DIR] [--seed N] [--clock EPOCH] [--script FILE [--out DIR]] [LINK]\n"
               "       %s --headless --script FILE [--out DIR] [--documents DIR] [--seed N] [--clock EPOCH] [LINK]\n"
               "\n"
               "  --documents DIR  the player's files (default ~/.local/share/<edition>)\n"
               "  --seed N         seeds every random draw\n"
               "  --clock EPOCH    the device clock starts here and follows the game's frames\n"
               "  --headless       plays --script without a window, as fast as the machine allows\n"
               "  --script FILE    plays a driver script (in the window unless --headless)\n"
               "  --out DIR        where the script's shots and dumps go (default .)\n"
               "  --help           prints this and exits\n"
               "  LINK             an app link, as the game was opened by it\n"
               "\n"
               "In the window the mouse is the finger, Escape or Backspace the back key, F11 full screen.\n",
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
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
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

// A script played in the window: the driver steps the clock as in a headless run, so both end alike;
// the window shows each step that changed the stage and takes no player input meanwhile.
int runScriptInWindow(eng::App& app, const Options& o) {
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
  auto options = parse(argc, argv);
  if (!options) {
    usage(stderr, argv[0]);
    return 2;
  }
  if (options->help) {
    usage(stdout, argv[0]);
    return 0;
  }
  // A script run plays no sound: the dummy output keeps it from probing for sound cards, and a
  // window run of a script ends as its headless run does.
  bool scripted = options->headless || !options->script.empty();
  if (scripted) setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::AppConfig config;
  config.appName = edition.appName;
  config.documentsDir = options->documents;
  config.seed = options->seed;
  config.clockStart = options->clock;
  if (scripted && !options->clock) config.clockStart = static_cast<std::int64_t>(std::time(nullptr));
  config.backend = options->headless ? eng::BackendKind::Headless : eng::BackendKind::Window;
  config.windowTitle = edition.pro ? "Lintrel Pro" : "Lintrel";
  config.windowIcon = edition.pro ? "assets/other/ourgames_lintrel_pro.png" : "assets/other/ourgames_lintrel.png";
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
  } else if (!options->script.empty()) {
    status = runScriptInWindow(app, *options);
  } else {
    eng::RunLoop(app).run();
  }
  app.device().raise(eng::AppEvent::Exit);
  return status;
}

}  // namespace lintrel
