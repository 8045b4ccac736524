// Whole games played headlessly, as a script plays them: untouched Classic games from the mode page
// and untouched career games from the career home, one after another in one process, on the frame
// clock. Reports games a second and the process's peak memory; the peak is only meaningful for a
// benchmark run alone (--benchmark_filter=Classic or =Career).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/startup.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The free edition started as `lintrel --headless` starts it, on fresh documents.
struct HeadlessGame {
  std::filesystem::path docs =
      std::filesystem::temp_directory_path() / ("lintrel-headless-bench-" + std::to_string(::getpid()));
  std::unique_ptr<eng::App> app;
  std::unique_ptr<eng::Driver> driver;
  HeadlessGame() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // as a script run plays: no sound
    std::filesystem::remove_all(docs);
    eng::AppConfig config;
    config.appName = lintrel::basic::edition().appName;
    config.documentsDir = docs.string();
    config.assetRoot = LINTREL_BUILD_DIR;
    config.backend = eng::BackendKind::Headless;
    config.seed = 7;
    config.clockStart = 1767225600;
    config.echoLog = false;
    app = std::make_unique<eng::App>(config);
    lintrel::startApp(*app, lintrel::basic::edition());
    app->device().raise(eng::AppEvent::Start);
    app->step();
    driver = std::make_unique<eng::Driver>(*app, (docs / "out").string());
  }
  ~HeadlessGame() {
    driver.reset();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
  }
  bool play(const std::vector<std::string>& lines, benchmark::State& state) {
    for (const std::string& line : lines)
      if (!driver->run(line)) return state.SkipWithError((line + ": " + driver->error()).c_str()), false;
    return true;
  }
  // Waits on the frame clock, a second at a time, until the text shows (at most `seconds`).
  bool waitForText(const std::string& text, int seconds, benchmark::State& state) {
    for (int s = 0; s < seconds; ++s) {
      if (driver->hasText(text)) return true;
      driver->wait(1000);
    }
    return state.SkipWithError(("never showed " + text).c_str()), false;
  }
  // The intermission the free edition shows now and then, closed as a player closes it.
  bool passIntermission(const std::string& scene, benchmark::State& state) {
    if (app->scenes().currentKey() != scene) return true;
    return play({"wait 5300", "tap-text X", "wait 300", "tap-text Continue", "wait 500"}, state);
  }
};

rusage usage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u;
}

// The process's processor time, every thread's, in seconds: on a loaded machine it says more than
// the wall time does.
double cpuSeconds(const rusage& u) {
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Start {
  Clock::time_point wall = Clock::now();
  double cpu = cpuSeconds(usage());
};

void report(benchmark::State& state, int games, const Start& start) {
  double seconds = std::chrono::duration<double>(Clock::now() - start.wall).count();
  rusage now = usage();
  state.counters["games"] = games;
  state.counters["games_per_s"] = games / seconds;
  state.counters["games_per_cpu_s"] = games / (cpuSeconds(now) - start.cpu);
  state.counters["rss_peak_mb"] = static_cast<double>(now.ru_maxrss) / 1024.0;
}

constexpr int kGames = 20;

void BM_HeadlessClassicGames(benchmark::State& state) {
  HeadlessGame game;
  if (!game.play({"wait 1000", "tap-text Challenge Modes", "wait 500", "tap-text Skip", "wait 500"}, state)) return;
  int games = 0;
  Start start;
  for (auto _ : state) {
    for (int i = 0; i < kGames; ++i, ++games) {
      if (!game.play({"expect-scene modes", "tap-text Classic", "wait 500", "expect-scene play"}, state) ||
          !game.waitForText("Share Score", 200, state) || !game.play({"tap-text Continue", "wait 500"}, state) ||
          !game.passIntermission("qplayinterstitial", state))
        return;
    }
  }
  report(state, games, start);
}
BENCHMARK(BM_HeadlessClassicGames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessCareerGames(benchmark::State& state) {
  HeadlessGame game;
  if (!game.play({"wait 1000", "tap-text Play Career", "wait 500"}, state)) return;
  int games = 0;
  Start start;
  for (auto _ : state) {
    for (int i = 0; i < kGames; ++i, ++games) {
      // The start button, whose label changes after the first game.
      if (!game.play({"expect-scene virarivi.virariviplaytype", "tap 278 735", "wait 500",
                      "expect-scene virarivi.playvirarivi"},
                     state) ||
          !game.waitForText("Game Complete", 200, state) || !game.play({"tap-text Summary", "wait 500"}, state) ||
          !game.passIntermission("virarivi.interstitial", state) ||
          !game.play({"expect-scene virarivi.gamesummary", "tap-text Continue", "wait 500"}, state))
        return;
    }
  }
  report(state, games, start);
}
BENCHMARK(BM_HeadlessCareerGames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
