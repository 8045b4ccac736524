/*
 * Checks an address, records it in opened_ and, when the backend is a window, starts xdg-open with
 * it. Web addresses need only pass the check, while compose addresses also need a handler for
 * their scheme. Programs are started with posix_spawnp and an argument array, so no shell reads
 * the address.
 */
#include "engine/native/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cctype>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"

// POSIX leaves this declaration to the program; passing it on gives the started programs this
// process's environment.
extern char** environ;

namespace eng {

UrlOpener::UrlOpener(App& app) : app_(app) {}

bool UrlOpener::isWebAddress(const std::string& url) {
  auto starts = [&](const char* p) {
    std::string prefix(p);
    if (url.size() <= prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  if (!starts("https://") && !starts("http://")) return false;
  // No spaces or control characters: the address must be one plain argument.
  return std::none_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}

bool UrlOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    app_.log().info("refused to open an address that is not a plain http or https address");
    return false;
  }
  // Recorded before the start is tried, so the list also holds addresses whose opener failed to
  // start.
  opened_.push_back(url);
  if (!app_.backend() || !app_.backend()->isWindow()) return true;
  return spawnOpener(url);
}

// Unlike the web check, this one is case-sensitive: "MAILTO:a" is refused, so the scheme cut out
// later is in lower case.
bool UrlOpener::isComposeAddress(const std::string& address) {
  auto starts = [&](const std::string& p) { return address.size() > p.size() && address.compare(0, p.size(), p) == 0; };
  if (!starts("mailto:") && !starts("sms:")) return false;
  // Composed messages arrive percent-encoded: one plain argument with no blank or control character.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
}

namespace {
// The desktop's handler of a scheme, as xdg-mime names it; empty when there is none.
bool desktopHandles(const std::string& scheme) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const std::string type = "x-scheme-handler/" + scheme;
  const char* argv[] = {"xdg-mime", "query", "default", type.c_str(), nullptr};
  pid_t pid = 0;
  int started = posix_spawnp(&pid, "xdg-mime", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end before reading, or the read below would never see the end
  // of the output.
  close(fds[1]);
  std::string out;
  char buf[256];
  // Reads until the child closes its output, so the caller waits for xdg-mime here. Nothing is
  // read when the start failed, which posix_spawnp reports with a nonzero result.
  for (ssize_t n; started == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  if (started == 0) waitpid(pid, nullptr, 0);
  return out.find_first_not_of(" \n") != std::string::npos;
}
}  // namespace

bool UrlOpener::openCompose(const std::string& address) {
  if (!isComposeAddress(address)) {
    app_.log().info("refused to open an address that is not a plain mailto: or sms: address");
    return false;
  }
  const std::string scheme = address.substr(0, address.find(':'));
  const bool window = app_.backend() && app_.backend()->isWindow();
  // A hasHandler that is set decides alone, even in a window. Without it, a headless run answers
  // false and xdg-mime is not started.
  bool handled = hasHandler ? hasHandler(scheme) : window && desktopHandles(scheme);
  if (!handled) return false;
  opened_.push_back(address);
  // A headless run gets here only through hasHandler, and then succeeds without starting anything.
  return !window || spawnOpener(address);
}

bool UrlOpener::spawnOpener(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    app_.log().error("no browser could be started");
    return false;
  }
  // xdg-open hands the address on and returns at once; reap it from the frame loop.
  auto reaped = std::make_shared<bool>(false);
  // WNOHANG keeps the frame loop from waiting for the child. Once it is reaped its pid may be
  // given to another process, so the flag stops further waits; it is shared so that copies of the
  // callback see the same value.
  app_.timers().performWithDelay(kAppOwner, 500, [pid, reaped] {
    if (!*reaped && waitpid(pid, nullptr, WNOHANG) == pid) *reaped = true;
  }, 60);
  return true;
}

}  // namespace eng
