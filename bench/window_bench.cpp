// The game in a real window, in real time: the memory a board holds after the road to it, what a
// static menu costs, what a board's frame costs during a drop (at two window sizes) and when only
// its clock bar moves, how long a new screen takes from the tap to its first frame, and how long a
// pointer move takes to reach the screen. Run it under a display, for example
// `xvfb-run -a -s "-screen 0 2600x1700x24" build/bench/window_bench` (SDL's offscreen driver has no
// way to sleep on events, so its idle figure is higher than a desktop's). The memory figure is the
// process's peak: it comes first, and is only meaningful run first or alone
// (--benchmark_filter=BoardMemory).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/core/run_loop.hpp"
#include "engine/display/display.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/driver/driver.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/startup.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The free edition started as its executable starts it, in a window, on fresh documents.
struct WindowGame {
  std::unique_ptr<eng::App> app;
  WindowGame() {
    auto docs = std::filesystem::temp_directory_path() / ("lintrel-window-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(docs);
    eng::AppConfig config;
    config.appName = lintrel::basic::edition().appName;
    config.documentsDir = docs.string();
    config.assetRoot = LINTREL_BUILD_DIR;
    config.backend = eng::BackendKind::Window;
    config.seed = 7;
    config.echoLog = false;
    app = std::make_unique<eng::App>(config);
    if (!app->backend()) return;
    lintrel::startApp(*app, lintrel::basic::edition());
    app->device().raise(eng::AppEvent::Start);
    app->step();
  }
  bool ok() const { return app->backend() != nullptr; }
  // Resizes the window and lets the renderer see the new size.
  void resize(int w, int h) {
    SDL_SetWindowSize(SDL_GetWindowFromID(1), w, h);
    for (int i = 0; i < 10; ++i) app->backend()->pumpEvents(*app), SDL_Delay(5);
  }
  // Runs the real loop for a while of wall time.
  void run(eng::RunLoop& loop, double seconds) {
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    loop.run([&] { return Clock::now() < until; });
  }
};

struct Measured {
  double cpu = 0, wall = 0;
  eng::RunLoop::Stats before, after;
};

Measured measure(WindowGame& game, eng::RunLoop& loop, double seconds) {
  Measured m;
  m.before = loop.stats();
  double cpu0 = cpuSeconds();
  auto t0 = Clock::now();
  game.run(loop, seconds);
  m.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  m.cpu = cpuSeconds() - cpu0;
  m.after = loop.stats();
  return m;
}

void report(benchmark::State& state, const Measured& m) {
  state.counters["cpu_percent"] = 100.0 * m.cpu / m.wall;
  state.counters["draws_per_s"] = static_cast<double>(m.after.draws - m.before.draws) / m.wall;
  state.counters["steps_per_s"] = static_cast<double>(m.after.steps - m.before.steps) / m.wall;
  state.counters["dropped_steps"] = static_cast<double>(m.after.droppedSteps - m.before.droppedSteps);
}

// The road to a Classic board once its countdown is over; with gaps, after a first move that clears
// a row of four and a diagonal of three (seed 7), which lets the Unlock switch drop the grid.
bool toClassicBoard(eng::Driver& driver, benchmark::State& state, bool withGaps) {
  std::vector<const char*> road = {"wait 1000", "tap-text Challenge Modes", "wait 500", "tap-text Skip", "wait 500",
                                   "tap-text Classic",  "wait 7500"};
  if (withGaps) road.insert(road.end(), {"drag 248 355 398 205 200", "wait 1500"});
  for (const char* line : road)
    if (!driver.run(line)) return state.SkipWithError(driver.error().c_str()), false;
  return true;
}

// Mean, median, 95th percentile and maximum of a set of times, as NAME_ms_mean and so on.
void reportSpread(benchmark::State& state, std::vector<double>& ms, const std::string& name) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double f : ms) sum += f;
  state.counters[name + "_ms_mean"] = sum / static_cast<double>(ms.size());
  state.counters[name + "_ms_median"] = ms[ms.size() / 2];
  state.counters[name + "_ms_p95"] = ms[ms.size() * 95 / 100];
  state.counters[name + "_ms_max"] = ms.back();
}

int partialFrames = 0;  // of the frames timed last, those that redrew only what changed

void reportFrames(benchmark::State& state, std::vector<double>& frameMs) {
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["partial_frames"] = partialFrames;
  reportSpread(state, frameMs, "frame");
}

// Runs the real loop for `seconds`, timing each pass that presented a frame.
Measured timePasses(WindowGame& game, eng::RunLoop& loop, double seconds, std::vector<double>& frameMs) {
  Clock::time_point passStart = Clock::now();
  partialFrames = 0;
  loop.onPresented = [&] {
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - passStart).count());
    if (game.app->renderer()->lastFramePartial()) ++partialFrames;
  };
  Measured m;
  m.before = loop.stats();
  double cpu0 = cpuSeconds();
  auto t0 = Clock::now();
  auto until = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    passStart = Clock::now();
    auto wait = loop.pass();
    if (wait.count() > 0) game.app->backend()->waitEvents(static_cast<int>(wait.count()));
  }
  m.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  m.cpu = cpuSeconds() - cpu0;
  m.after = loop.stats();
  loop.onPresented = nullptr;
  return m;
}

double rssMb(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
  return 0;
}

// Starts the process's peak memory afresh from what it holds now (the kernel's reset of VmHWM).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The memory of a Classic board reached through the menu and the mode pages, once the board's own
// pictures are drawn: the process's peak, the peak from the tap on the Classic tile on (the way into
// the board), and what it holds then.
void BM_WindowBoardMemory(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  eng::Driver driver(*game.app, std::filesystem::temp_directory_path().string());
  eng::RunLoop loop(*game.app);
  for (auto _ : state) {
    for (const char* line : {"wait 1000", "tap-text Challenge Modes", "wait 500", "tap-text Skip", "wait 500"}) {
      if (!driver.run(line)) return state.SkipWithError(driver.error().c_str());
      game.run(loop, 0.3);  // each screen is drawn, as a player sees it
    }
    double processPeak = rssMb("VmHWM:");
    resetPeak();
    if (!driver.run("tap-text Classic")) return state.SkipWithError(driver.error().c_str());
    game.run(loop, 3.0);
    state.counters["board_peak_mb"] = rssMb("VmHWM:");
    state.counters["rss_peak_mb"] = std::max(processPeak, rssMb("VmHWM:"));
  }
  state.counters["rss_mb"] = rssMb("VmRSS:");
  state.counters["pictures"] = static_cast<double>(game.app->renderer()->cachedPictures());
}
BENCHMARK(BM_WindowBoardMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main menu once its entrance has played: nothing moves.
void BM_WindowStaticMenu(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  eng::RunLoop loop(*game.app);
  game.run(loop, 2.0);
  Measured m;
  for (auto _ : state) m = measure(game, loop, 4.0);
  report(state, m);
}
BENCHMARK(BM_WindowStaticMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Classic board right after the Unlock switch drops the grid into the gaps a move left, in a
// window of the given size: every drawn frame's cost. 500 x 800 and 1000 x 1600 have the content's
// shape; 640 x 1000 is letter-boxed (bars left and right), 1920 x 1080 a full screen's size.
void BM_WindowBoardDrop(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  game.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  eng::Driver driver(*game.app, std::filesystem::temp_directory_path().string());
  if (!toClassicBoard(driver, state, true)) return;
  eng::RunLoop loop(*game.app);
  game.run(loop, 1.0);  // the board's pictures and texts are made once, before the drop
  std::vector<double> frameMs;
  Measured m;
  for (auto _ : state) {
    if (!driver.run("tap-text Unlock")) return state.SkipWithError(driver.error().c_str());
    frameMs.clear();
    m = timePasses(game, loop, 3.0, frameMs);
  }
  report(state, m);
  reportFrames(state, frameMs);
}
BENCHMARK(BM_WindowBoardDrop)
    ->Args({500, 800})
    ->Args({1000, 1600})
    ->Args({640, 1000})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same board while nothing but its clock bar moves.
void BM_WindowBoardClock(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  game.resize(500, 800);
  eng::Driver driver(*game.app, std::filesystem::temp_directory_path().string());
  if (!toClassicBoard(driver, state, false)) return;
  eng::RunLoop loop(*game.app);
  game.run(loop, 1.0);
  std::vector<double> frameMs;
  Measured m;
  for (auto _ : state) m = timePasses(game, loop, 3.0, frameMs);
  report(state, m);
  reportFrames(state, frameMs);
}
BENCHMARK(BM_WindowBoardClock)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a tap on a door to the first frames of the screen behind it: the first frame presented
// after the tap, and the first on which the new screen shows. A door that a fresh player cannot
// see is opened as its button does, through the navigation.
void tapToFirstFrame(benchmark::State& state, const std::vector<const char*>& road, const std::function<bool(eng::App&, eng::Driver&)>& openDoor,
                     const std::string& screen) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  game.resize(500, 800);
  eng::Driver driver(*game.app, std::filesystem::temp_directory_path().string());
  eng::RunLoop loop(*game.app);
  for (const char* line : road) {
    if (!driver.run(line)) return state.SkipWithError(driver.error().c_str());
    game.run(loop, 0.3);
  }
  game.run(loop, 1.0);
  double firstMs = -1, shownMs = -1, longestMs = 0, doorMs = 0;
  for (auto _ : state) {
    auto tap = Clock::now();
    Clock::time_point passStart = tap;
    loop.onPresented = [&] {
      auto now = Clock::now();
      longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - passStart).count());
      double sinceTap = std::chrono::duration<double, std::milli>(now - tap).count();
      if (firstMs < 0) firstMs = sinceTap;
      eng::Scene* current = game.app->scenes().current();
      if (shownMs < 0 && current && current->key() == screen && current->view().effectiveAlpha() > 0.001f)
        shownMs = sinceTap;
    };
    if (!openDoor(*game.app, driver)) return state.SkipWithError(driver.error().c_str());
    doorMs = std::chrono::duration<double, std::milli>(Clock::now() - tap).count();
    auto until = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < until && shownMs < 0) {
      passStart = Clock::now();
      auto wait = loop.pass();
      if (wait.count() > 0) game.app->backend()->waitEvents(static_cast<int>(wait.count()));
    }
    loop.onPresented = nullptr;
  }
  if (shownMs < 0) return state.SkipWithError(("never reached " + screen).c_str());
  state.counters["first_frame_ms"] = firstMs;
  state.counters["screen_shown_ms"] = shownMs;
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["door_ms"] = doorMs;  // the tap itself, which builds the new screen
}

void BM_WindowTapToStore(benchmark::State& state) {
  tapToFirstFrame(state, {"wait 1000", "tap-text Play Career", "wait 800"},
                  [](eng::App&, eng::Driver& d) { return d.run("tap-text Store"); }, lintrel::scenes::rewardStoreHome);
}
BENCHMARK(BM_WindowTapToStore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowTapToSlots(benchmark::State& state) {
  tapToFirstFrame(state, {"wait 1000", "tap-text Play Career", "wait 800"},
                  [](eng::App& app, eng::Driver&) {
                    app.module<lintrel::Navigation>().navigate(std::string(lintrel::scenes::slots));
                    return true;
                  },
                  lintrel::scenes::slots);
}
BENCHMARK(BM_WindowTapToSlots)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A circle dragged across the menu: a mouse sends a move every 8 ms, as a desktop mouse does; each
// move's time to the first presented frame that shows it.
void BM_WindowPointerToFrame(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  eng::App& app = *game.app;
  eng::RunLoop loop(app);
  game.run(loop, 1.0);
  auto& d = app.display();
  auto pad = d.newRect(&app.stage().front(), 400, 640, 800, 1280);
  pad->alpha = 0, pad->hitTestable = true;
  auto circle = d.newCircle(&app.stage().front(), 400, 640, 40);
  circle->setFillColor({255, 200, 0, 255});
  std::mutex mutex;
  std::vector<Clock::time_point> pushed;  // when each move went into the queue
  std::size_t handled = 0, shown = 0;
  std::vector<double> latencyMs;
  pad->addTouchListener([&](eng::TouchEvent& e) {
    if (e.phase == eng::TouchPhase::Moved) circle->setPosition(e.x, e.y), ++handled;
    return true;
  });
  loop.onPresented = [&] {
    auto now = Clock::now();
    std::lock_guard<std::mutex> lock(mutex);
    for (; shown < handled && shown < pushed.size(); ++shown)
      latencyMs.push_back(std::chrono::duration<double, std::milli>(now - pushed[shown]).count());
  };
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &windowW, &windowH);
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::thread mouse([&] {
      auto send = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        e.motion.windowID = 1;
        if (type == SDL_MOUSEMOTION) {
          std::lock_guard<std::mutex> lock(mutex);
          pushed.push_back(Clock::now());
        }
        SDL_PushEvent(&e);
      };
      send(SDL_MOUSEBUTTONDOWN, windowW / 2, windowH / 2);
      for (int i = 0; i < 250; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        double t = i / 250.0;
        send(SDL_MOUSEMOTION, static_cast<int>(windowW * (0.2 + 0.6 * t)), static_cast<int>(windowH * (0.3 + 0.4 * t)));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = true;
    });
    loop.run([&] { return !done; });
    mouse.join();
  }
  if (latencyMs.empty()) return state.SkipWithError("no move reached the screen");
  state.counters["moves_shown"] = static_cast<double>(latencyMs.size());
  reportSpread(state, latencyMs, "latency");
  state.counters["display_frame_ms"] = 1000.0 / app.backend()->refreshRate();
}
BENCHMARK(BM_WindowPointerToFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
