#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/app.hpp"

namespace nettest {

// An HTTP server on a free loopback port for the length of one test.
class LoopbackServer {
 public:
  httplib::Server http;

  LoopbackServer() = default;
  ~LoopbackServer() { stop(); }

  // Call once the routes are in place.
  void start() {
    port_ = http.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  void stop() {
    if (!thread_.joinable()) return;
    http.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

// Holds a server's answer back until the test lets it go (or gives up after a few seconds, so a
// failing test cannot hang).
class Gate {
 public:
  void open() {
    {
      std::lock_guard<std::mutex> lock(m_);
      open_ = true;
    }
    cv_.notify_all();
  }
  bool waitOpen() {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(5), [&] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Steps the App until the condition holds: network answers come back at frame steps. Gives up after
// five seconds of wall time, which only a broken answer path ever reaches.
inline bool stepUntil(eng::App& app, const std::function<bool()>& done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    app.step();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace nettest
