// A room's creator far slower than its joiner, through the real executables and the real match
// server: two `lintrel` processes search one pool, the first makes the room, and while the second
// takes its seat and says it is ready the first's process is stopped 300 ms of every 400 ms for 6 s
// (as a phone busy elsewhere would be). Both are still prompted with Join Game, and the Death Match
// plays to Victory on one device and Defeat on the other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/libraries/match_service/match_server_process.hpp"
#include "scenarios/match_road_scripts.hpp"
#include "support/test_app.hpp"

namespace {

using nlohmann::json;
using namespace matchroad;
using Clock = std::chrono::steady_clock;

// One `lintrel` process playing a script headless, with its output in a file; the test holds its
// process id to stop and continue it. It is ended (and reaped) when the object goes.
class GameProcess {
 public:
  GameProcess(const std::string& home, int seed, long long clock) : log_(home + "/output.txt") {
    const std::vector<std::string> args{std::string(LINTREL_BUILD_DIR) + "/lintrel", "--headless", "--documents",
                                        home + "/docs", "--seed", std::to_string(seed), "--clock",
                                        std::to_string(clock), "--script", home + "/script.txt", "--out",
                                        home + "/out"};
    const std::string config = home + "/config";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) ::dup2(out, STDOUT_FILENO), ::dup2(out, STDERR_FILENO), ::close(out);
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~GameProcess() {
    if (pid_ <= 0 || exited_) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void signal(int sig) const {
    if (pid_ > 0 && !exited_) ::kill(pid_, sig);
  }
  // True once the process has ended (its status then kept).
  bool exited() {
    if (exited_ || pid_ <= 0) return true;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    exited_ = true;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }
  int status() const { return status_; }
  std::string output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

// Polls by wall time until the condition holds; false when the time ran out.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Into the casual Death Match pool. The creator marks in a dump that it waits in its room (the
// queued view shows the room's code); the joiner marks that it is about to search, and searches a
// second later, while its creator is being held.
std::string script(bool creator) {
  std::string s = kToGameType + "tap-text Death Match\nwait 1200\n";
  if (creator) s += "tap-text Find Match\nwait 700\nwait-for Optional Invite Code 60\ndump queued\n";
  else s += "dump searching\nwait-real 1000\ntap-text Find Match\nwait 700\n";
  // The creator is a sitter, the joiner makes moves: one result each way.
  return s + "wait-for Join Game 60\nwait 600\ntap-text Join Game\n" + playGame(!creator, "Summary", "result");
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(SlowCreatorRoadTest, ACreatorStoppedWhileItsJoinerIsSeatedIsStillPromptedAndTheMatchPlaysOut) {
  testing_support::TempDir dir;
  matchtest::MatchServerProcess server;
  ASSERT_GT(server.port, 0) << "the match server did not start";
  auto home = [&](const std::string& name) {
    const std::string h = dir.file(name);
    std::filesystem::create_directories(h + "/config/lintrel");
    std::ofstream(h + "/config/lintrel/settings.json")
        << json{{"matchServer", "127.0.0.1:" + std::to_string(server.port)}}.dump();
    std::ofstream(h + "/script.txt") << script(name == "creator");
    return h;
  };
  const std::string creatorHome = home("creator"), joinerHome = home("joiner");

  GameProcess creator(creatorHome, 7, 1767225600);
  ASSERT_TRUE(waitUntil([&] { return exists(creatorHome + "/out/queued.json") || creator.exited(); },
                        std::chrono::seconds(60)));
  ASSERT_FALSE(creator.exited()) << creator.output();
  GameProcess joiner(joinerHome, 8, 1767225611);
  ASSERT_TRUE(waitUntil([&] { return exists(joinerHome + "/out/searching.json") || joiner.exited(); },
                        std::chrono::seconds(60)));
  ASSERT_FALSE(joiner.exited()) << joiner.output();

  // The slow creator: stopped 300 ms of every 400 ms for 6 s, from just before the joiner searches.
  for (int i = 0; i < 15; ++i) {
    creator.signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    creator.signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  ASSERT_TRUE(waitUntil([&] { return creator.exited() && joiner.exited(); }, std::chrono::seconds(150)));
  EXPECT_EQ(creator.status(), 0) << "creator:\n" << creator.output();
  EXPECT_EQ(joiner.status(), 0) << "joiner:\n" << joiner.output();
  ASSERT_FALSE(HasFailure());
  const auto creatorSaw = textsOf(creatorHome + "/out/result.json");
  const auto joinerSaw = textsOf(joinerHome + "/out/result.json");
  EXPECT_EQ(titleOf(joinerSaw) + " / " + titleOf(creatorSaw), "Victory / Defeat");
  EXPECT_EQ(rowValue(joinerSaw, "Your Score:"), rowValue(creatorSaw, "Opponent:"));
  EXPECT_EQ(rowValue(joinerSaw, "Opponent:"), rowValue(creatorSaw, "Your Score:"));
}

}  // namespace
