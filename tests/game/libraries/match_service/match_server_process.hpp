#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace matchtest {

// A free TCP port on the loopback address.
inline int freeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// A child process started for a test, stopped by its process id when the object goes. It counts as
// started once its standard output shows the ready line.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& workDir, const std::string& readyLine) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The child goes with the test program, even when that crashes, and holds none of its output
      // open: a runner reading the test's output would otherwise wait for the child forever.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      int devNull = ::open("/dev/null", O_WRONLY);
      if (devNull >= 0) ::dup2(devNull, STDERR_FILENO), ::close(devNull);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(127);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // Read until the ready line, for at most 15 s of wall time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string seen;
    char buf[512];
    // The ready line counts once it is whole (a port printed on it may come in a later read).
    const auto readyLineEnd = [&] {
      const auto at = seen.find(readyLine);
      return at == std::string::npos ? at : seen.find('\n', at);
    };
    while (std::chrono::steady_clock::now() < until && readyLineEnd() == std::string::npos) {
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n > 0) seen.append(buf, static_cast<std::size_t>(n));
      else if (n == 0) break;
      else ::usleep(5000);  // waiting for a child to start; no test timing rides on it
    }
    ready_ = readyLineEnd() != std::string::npos;
    seen_ = seen;
    output_ = out[0];
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) ::close(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool ready() const { return ready_; }
  // What the process printed up to its ready line.
  const std::string& started() const { return seen_; }
  // Sends the process a signal (a kill in the middle of a match); the object still reaps it.
  void signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool ready_ = false;
  std::string seen_;
};

// Redis on a free loopback port with a folder of its own. Redis cannot be asked to choose its own
// port, so another test may take the free port before it binds: it then tries the next free one.
struct RedisProcess {
  int port = 0;
  std::filesystem::path dir;
  std::unique_ptr<ChildProcess> process;
  RedisProcess() {
    for (int attempt = 0; attempt < 5 && !(process && process->ready()); ++attempt) {
      process.reset();
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
      port = freeLoopbackPort();
      dir = std::filesystem::temp_directory_path() /
            ("lintrel-redis-" + std::to_string(::getpid()) + "-" + std::to_string(port));
      std::filesystem::create_directories(dir);
      process = std::make_unique<ChildProcess>(
          std::vector<std::string>{"redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--dir",
                                   dir.string(), "--save", "", "--appendonly", "no"},
          "", "Ready to accept connections");
    }
  }
  bool ready() const { return process && process->ready(); }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port); }
  ~RedisProcess() {
    process.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One node of the game's match server on loopback. It chooses its own free port (port 0), read from
// the line it prints once it answers, so no other test can take the port between choosing and binding.
struct MatchServerProcess {
  ChildProcess process;
  int port;
  explicit MatchServerProcess(const std::string& redisUrl = "", int reconnectSeconds = 20)
      : process(arguments(redisUrl, reconnectSeconds), serverDir(), "listening on "), port(boundPort(process)) {}
  static std::string serverDir() {
    std::string dir = LINTREL_SOURCE_DIR;
    dir.append("/server");
    return dir;
  }
  static std::vector<std::string> arguments(const std::string& redisUrl, int reconnectSeconds) {
    // The tests start their nodes cold: a warm-up serves speed, and would only lengthen every start.
    std::vector<std::string> a{serverDir() + "/node_modules/.bin/node", "src/main.js", "--host", "127.0.0.1",
                               "--port", "0", "--reconnect-seconds", std::to_string(reconnectSeconds),
                               "--warm-up-rooms", "0"};
    if (!redisUrl.empty()) a.insert(a.end(), {"--redis", redisUrl});
    return a;
  }
  // The port on the ready line ("listening on HOST:PORT"), or 0 when the node did not start.
  static int boundPort(const ChildProcess& process) {
    if (!process.ready()) return 0;
    std::smatch m;
    static const std::regex listening("listening on [0-9.]+:([0-9]+)");
    return std::regex_search(process.started(), m, listening) ? std::stoi(m[1]) : 0;
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port); }
};

}  // namespace matchtest
