// Start-up and memory of the real executable in a window: from starting the program to its first
// presented menu frame, on fresh documents (a first launch) and on documents of an earlier run, and
// the peak resident memory on the road to a Classic board. Run it under a display, for example
// `xvfb-run -a build/bench/startup_bench`; LINTREL_BENCH_EXE names another build of the game to
// measure (an older one, to compare). The figures come from a small library preloaded into the game
// (first_frame_probe), so the program measured is the one players run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string gameExe() {
  const char* other = std::getenv("LINTREL_BENCH_EXE");
  return other ? other : std::string(LINTREL_BUILD_DIR) + "/lintrel";
}

std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("lintrel-startup-bench-" + std::to_string(::getpid())) / name;
}

// What the probe said: "first_frame" and "exit", each with nanoseconds since start and peak kB.
using Report = std::map<std::string, std::pair<long long, long>>;

std::optional<Report> play(const std::vector<std::string>& args, bool stopAtFirstFrame, int timeoutMs = 30000) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  timespec t0{};
  clock_gettime(CLOCK_MONOTONIC, &t0);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("LINTREL_PROBE_", 0) != 0 && std::string(*e).rfind("LD_PRELOAD=", 0) != 0) env.push_back(*e);
  env.push_back(std::string("LD_PRELOAD=") + LINTREL_PROBE_PATH);
  env.push_back("LINTREL_PROBE_FD=" + std::to_string(fds[1]));
  env.push_back("LINTREL_PROBE_T0=" + std::to_string(static_cast<long long>(t0.tv_sec) * 1000000000LL + t0.tv_nsec));
  if (stopAtFirstFrame) env.push_back("LINTREL_PROBE_EXIT=first");
  std::vector<char*> argv, envp;
  std::string exe = gameExe();
  argv.push_back(exe.data());
  std::vector<std::string> argCopy = args;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string text;
  char buf[512];
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, timeoutMs) > 0) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  kill(pid, SIGKILL);  // a program that neither drew nor ended in time
  int status = 0;
  waitpid(pid, &status, 0);
  Report r;
  std::istringstream lines(text);
  std::string what;
  long long ns = 0;
  long kb = 0;
  while (lines >> what >> ns >> kb) r[what] = {ns, kb};
  return r;
}

std::vector<std::string> documents(const std::filesystem::path& folder) {
  return {"--documents", folder.string(), "--seed", "7"};
}

void firstFrame(benchmark::State& state, bool firstLaunch) {
  auto docs = scratch("docs");
  std::filesystem::remove_all(docs);
  if (!firstLaunch) play(documents(docs), true);  // an earlier run made the documents
  long peakKb = 0;
  for (auto _ : state) {
    if (firstLaunch) std::filesystem::remove_all(docs);
    auto r = play(documents(docs), true);
    if (!r || !r->count("first_frame")) return state.SkipWithError("the game drew no frame");
    state.SetIterationTime(static_cast<double>((*r)["first_frame"].first) / 1e9);
    peakKb = std::max(peakKb, (*r)["first_frame"].second);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_StartToFirstMenuFrame_FirstLaunch(benchmark::State& state) { firstFrame(state, true); }
void BM_StartToFirstMenuFrame_LaterStart(benchmark::State& state) { firstFrame(state, false); }
BENCHMARK(BM_StartToFirstMenuFrame_FirstLaunch)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstMenuFrame_LaterStart)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// The menu, Challenge Modes, the Classic tile and three seconds of the board, played by a script in
// the window; the peak resident memory of the whole run.
void BM_PeakMemoryOnTheRoadToABoard(benchmark::State& state) {
  auto docs = scratch("road");
  auto script = scratch("road.txt");
  std::filesystem::create_directories(script.parent_path());
  std::ofstream(script) << "wait 1000\ntap-text Challenge Modes\nwait 500\ntap-text Skip\nwait 500\n"
                           "tap-text Classic\nwait 3000\nexpect-scene play\n";
  long peakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(docs);
    auto args = documents(docs);
    args.insert(args.end(), {"--clock", "1767225600", "--script", script.string(), "--out", scratch("out").string()});
    auto r = play(args, false);
    if (!r || !r->count("exit")) return state.SkipWithError("the road did not end");
    peakKb = std::max(peakKb, (*r)["exit"].second);
    state.SetIterationTime(static_cast<double>((*r)["exit"].first) / 1e9);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOnTheRoadToABoard)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
