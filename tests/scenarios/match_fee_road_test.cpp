// The Ranked Buy In stake through the real executables and the real match server: two `lintrel`
// processes at 1,000 reward points meet in one pool, one of them taps Join Game (its stake is taken)
// and its run ends about 2 s later while it shows "Working..." (the room's owner) or "Waiting..."
// (the guest): killed, or closed by itself. Started again on the same documents, its balance is as
// it was before Join Game and its statement holds the stake and its refund, once. The other device,
// which never joined, has paid nothing. Each case has a server of its own, and the cases run side by
// side, so the road takes about as long as one of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/libraries/match_service/match_server_process.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

extern char** environ;

namespace {

using nlohmann::json;
using testing_support::writeFile;
namespace fs = std::filesystem;

constexpr long long kBalance = 1000, kStake = 500;

// The device's own folder: its settings (naming the match server), documents, script and output.
struct Home {
  std::string dir;
  long long clock;  // a device clock of its own, so that each install's player id is its own
  std::string docs() const { return dir + "/docs"; }
  std::string out(const std::string& name) const { return dir + "/out/" + name + ".json"; }
  std::string log() const { return dir + "/log.txt"; }
  void setUp(int serverPort) const {
    fs::create_directories(dir + "/config/lintrel");
    fs::create_directories(docs());
    writeFile(dir + "/config/lintrel/settings.json", json{{"matchServer", "127.0.0.1:" + std::to_string(serverPort)}}.dump());
    writeFile(docs() + "/globals.json", json{{"rewardPointBalance", kBalance}}.dump());
  }
  json globals() const {
    std::ifstream in(docs() + "/globals.json");
    json doc = json::parse(in, nullptr, false);
    return doc.is_discarded() ? json() : doc;
  }
  std::string output() const {
    std::ifstream in(log());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The executable playing a script in a home of its own, known by its process id: the test can kill
// it in the middle of its script or let it end by itself. Spawned, not forked, as the cases run on
// threads of their own.
class Game {
 public:
  Game(const Home& home, const std::string& script) {
    writeFile(home.dir + "/script.txt", script);
    const std::vector<std::string> args{LINTREL_BUILD_DIR "/lintrel", "--headless", "--documents", home.docs(),
                                        "--seed", "7", "--clock", std::to_string(home.clock), "--script",
                                        home.dir + "/script.txt", "--out", home.dir + "/out"};
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TZ=UTC",
                                 "XDG_CONFIG_HOME=" + home.dir + "/config"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string key = entry.substr(0, entry.find('='));
      if (key != "SDL_VIDEODRIVER" && key != "SDL_AUDIODRIVER" && key != "TZ" && key != "XDG_CONFIG_HOME")
        env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr), envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, home.log().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Game() {
    if (running()) signal(SIGTERM);
    if (pid_ > 0 && !status_) wait();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  bool running() {
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
    status_ = statusOf(raw);
    return false;
  }
  // The exit status, or 128 + the signal that ended it.
  int wait() {
    if (status_) return *status_;
    int raw = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &raw, 0) != pid_) return -1;
    status_ = statusOf(raw);
    return *status_;
  }

 private:
  static int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Until the file is there, while the game runs; false after 90 s of wall time or once it has ended
// without it. Polled: the game is another process.
bool waitForFile(Game& game, const std::string& path) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(path)) return true;
    if (!game.running()) return fs::exists(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// From the first start to the Ranked Buy In panel's search (3 turns, the stake of 500 it offers
// first), past the question whether to pay a buy in, and on to the match-found prompt.
std::string toThePrompt(bool owner) {
  return "wait 1000\n"
         "expect-scene menu\n"
         "tap-text Play Career\n"
         "wait 500\n"
         "tap-text Play Online\n"
         "wait 600\n"
         "expect-scene virarivi.multiplayer.multiplaytype\n"
         "tap-text Ranked Buy In\n"
         "wait 1200\n"
         "tap-text Find Match\n"
         "wait 300\n"
         "tap-text OK\n"
         "wait 700\n" +
         // The owner is in its room before the guest starts: the test starts the guest on this dump,
         // given after time enough to sign in and open the room on a loaded machine with a cold server.
         std::string(owner ? "wait-real 3000\ndump searching\n" : "") + "wait-for Join Game 60\nwait 600\n";
}

struct Case {
  const char* what;
  bool ownerPays;  // the room's owner taps Join Game, else the guest does
  bool killed;     // killed 2 s after Join Game, else the game is closed (its script ends)
};

struct Outcome {
  std::string failure;
  json paidBeforeRestart, paidAfterRestart, other;
  std::string logs;
};

Outcome playCase(const Case& c, const Home& owner, const Home& guest) {
  Outcome o;
  const Home& payer = c.ownerPays ? owner : guest;
  const Home& other = c.ownerPays ? guest : owner;
  auto scriptOf = [&](const Home& h) {
    const bool owns = &h == &owner;
    if (&h != &payer) return toThePrompt(owns) + "wait-real 12000\n";  // never joins, stays in the room
    return toThePrompt(owns) + "tap-text Join Game\nwait-for " + (owns ? "Working..." : "Waiting...") +
           " 10\ndump joined\n" + (c.killed ? "wait-real 60000\n" : "wait-real 2000\n");
  };
  auto ownerGame = std::make_unique<Game>(owner, scriptOf(owner));
  std::unique_ptr<Game> guestGame;
  auto logs = [&] { return "owner:\n" + owner.output() + "\nguest:\n" + guest.output(); };
  if (!waitForFile(*ownerGame, owner.out("searching"))) return {"the owner did not reach its search", {}, {}, {}, logs()};
  guestGame = std::make_unique<Game>(guest, scriptOf(guest));
  Game& paying = c.ownerPays ? *ownerGame : *guestGame;
  if (!waitForFile(paying, payer.out("joined"))) return {"the payer did not join", {}, {}, {}, logs()};
  if (c.killed) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    paying.signal(SIGKILL);
    if (paying.wait() != 128 + SIGKILL) return {"the payer was not killed", {}, {}, {}, logs()};
  } else if (paying.wait() != 0) {
    return {"the payer's game did not close by itself", {}, {}, {}, logs()};
  }
  o.paidBeforeRestart = payer.globals();
  // Started again, to its menu.
  Game restart(payer, "wait 1000\nexpect-scene menu\n");
  if (restart.wait() != 0) return {"the restart failed", {}, {}, {}, logs()};
  o.paidAfterRestart = payer.globals();
  (c.ownerPays ? *guestGame : *ownerGame).signal(SIGTERM);
  (c.ownerPays ? *guestGame : *ownerGame).wait();
  o.other = other.globals();
  o.logs = logs();
  return o;
}

std::vector<std::string> statementOf(const json& globals) {
  std::vector<std::string> lines;
  if (globals.contains("transactions") && globals["transactions"].is_array())
    for (const auto& line : globals["transactions"])
      lines.push_back(line.value("productName", "") + " " + std::to_string(line.value("amount", 0LL)));
  return lines;
}

TEST(MatchFeeRoadTest, AStakeTakenAtJoinGameComesBackAfterTheGameIsKilledOrClosedBeforeTheStart) {
  const Case cases[] = {
      {"the owner taps Join Game and is killed", true, true},
      {"the owner taps Join Game and the game is closed", true, false},
      {"the guest taps Join Game and is killed", false, true},
  };
  constexpr std::size_t kCases = std::size(cases);
  testing_support::TempDir dir;
  // The servers are started here, before the cases' threads.
  std::vector<std::unique_ptr<matchtest::MatchServerProcess>> servers;
  std::vector<Home> owners, guests;
  for (std::size_t i = 0; i < kCases; ++i) {
    servers.push_back(std::make_unique<matchtest::MatchServerProcess>());
    ASSERT_GT(servers.back()->port, 0) << "the match server did not start";
    const long long clock = 1767225600 + 100 * static_cast<long long>(i);
    owners.push_back({dir.file("owner" + std::to_string(i)), clock});
    guests.push_back({dir.file("guest" + std::to_string(i)), clock + 11});
    owners.back().setUp(servers.back()->port);
    guests.back().setUp(servers.back()->port);
  }
  std::vector<std::future<Outcome>> runs;
  for (std::size_t i = 0; i < kCases; ++i)
    runs.push_back(std::async(std::launch::async, [&, i] { return playCase(cases[i], owners[i], guests[i]); }));

  const std::vector<std::string> paidAndRefunded{"Ranked Buy In Game 500",
                                                 "Buy In refund for abandoned ranked match. 500"};
  for (std::size_t i = 0; i < kCases; ++i) {
    SCOPED_TRACE(cases[i].what);
    const Outcome o = runs[i].get();
    ASSERT_EQ(o.failure, "") << o.logs;
    // The run ended with the stake taken and the note that pays it back.
    EXPECT_EQ(o.paidBeforeRestart.value("rewardPointBalance", -1LL), kBalance - kStake) << o.logs;
    EXPECT_EQ(o.paidBeforeRestart.value("matchFeeToRefund", -1LL), kStake);
    EXPECT_EQ(statementOf(o.paidBeforeRestart), std::vector<std::string>{"Ranked Buy In Game 500"});
    // Started again: as before Join Game, the stake and its refund on the statement, once each.
    EXPECT_EQ(o.paidAfterRestart.value("rewardPointBalance", -1LL), kBalance) << o.logs;
    EXPECT_EQ(statementOf(o.paidAfterRestart), paidAndRefunded);
    EXPECT_FALSE(o.paidAfterRestart.contains("matchFeeToRefund"));
    EXPECT_NE(o.paidAfterRestart.value("multiplayerInProgress", false), true) << "no match to count";
    // The other device never joined and paid nothing.
    EXPECT_EQ(o.other.value("rewardPointBalance", -1LL), kBalance);
    EXPECT_EQ(statementOf(o.other), std::vector<std::string>{});
  }
}

}  // namespace
