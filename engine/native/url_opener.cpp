#include "engine/native/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <memory>
#include <cctype>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"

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
  opened_.push_back(url);
  if (!app_.backend() || !app_.backend()->isWindow()) return true;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    app_.log().error("no browser could be started");
    return false;
  }
  // xdg-open hands the address on and returns at once; reap it from the frame loop.
  auto reaped = std::make_shared<bool>(false);
  app_.timers().performWithDelay(kAppOwner, 500, [pid, reaped] {
    if (!*reaped && waitpid(pid, nullptr, WNOHANG) == pid) *reaped = true;
  }, 60);
  return true;
}

}  // namespace eng
