// The game in a real window, in real time: what a static menu costs, what a board's frame costs
// during a drop, and how long a pointer move takes to reach the screen. Run it under a display, for
// example `xvfb-run -a build/bench/window_bench` (SDL's offscreen driver has no way to sleep on
// events, so its idle figure is higher than a desktop's).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/core/run_loop.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/system/device.hpp"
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

// A Classic board right after the Unlock switch drops the grid: every drawn frame's cost.
void BM_WindowBoardDrop(benchmark::State& state) {
  WindowGame game;
  if (!game.ok()) return state.SkipWithError("no window");
  eng::Driver driver(*game.app, std::filesystem::temp_directory_path().string());
  for (const char* line : {"wait 1000", "tap-text Challenge Modes", "wait 500", "tap-text Skip", "wait 500",
                           "tap-text Classic", "wait 6000"})
    if (!driver.run(line)) return state.SkipWithError(driver.error().c_str());
  eng::RunLoop loop(*game.app);
  game.run(loop, 1.0);  // the board's pictures and texts are made once, before the drop
  std::vector<double> frameMs;
  Clock::time_point passStart = Clock::now();
  loop.onPresented = [&] { frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - passStart).count()); };
  Measured m;
  for (auto _ : state) {
    if (!driver.run("tap-text Unlock")) return state.SkipWithError(driver.error().c_str());
    frameMs.clear();
    m.before = loop.stats();
    double cpu0 = cpuSeconds();
    auto t0 = Clock::now(), until = t0 + std::chrono::seconds(3);
    while (Clock::now() < until) {
      passStart = Clock::now();
      auto wait = loop.pass();
      if (wait.count() > 0) game.app->backend()->waitEvents(static_cast<int>(wait.count()));
    }
    m.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    m.cpu = cpuSeconds() - cpu0;
    m.after = loop.stats();
  }
  report(state, m);
  if (frameMs.empty()) return;
  std::sort(frameMs.begin(), frameMs.end());
  double sum = 0;
  for (double f : frameMs) sum += f;
  state.counters["frame_ms_mean"] = sum / static_cast<double>(frameMs.size());
  state.counters["frame_ms_p95"] = frameMs[frameMs.size() * 95 / 100];
  state.counters["frame_ms_max"] = frameMs.back();
}
BENCHMARK(BM_WindowBoardDrop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  std::sort(latencyMs.begin(), latencyMs.end());
  double sum = 0;
  for (double l : latencyMs) sum += l;
  state.counters["moves_shown"] = static_cast<double>(latencyMs.size());
  state.counters["latency_ms_mean"] = sum / static_cast<double>(latencyMs.size());
  state.counters["latency_ms_p95"] = latencyMs[latencyMs.size() * 95 / 100];
  state.counters["latency_ms_max"] = latencyMs.back();
  state.counters["display_frame_ms"] = 1000.0 / app.backend()->refreshRate();
}
BENCHMARK(BM_WindowPointerToFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
