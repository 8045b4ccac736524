#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class App;

// Opens a web address in the system browser. Only http and https addresses are opened, and the
// address goes to the opener as one argument, never through a shell. Headless runs only record it.
class UrlOpener {
 public:
  explicit UrlOpener(App& app);
  bool open(const std::string& url);
  const std::vector<std::string>& opened() const { return opened_; }
  static bool isWebAddress(const std::string& url);

  // Opens the desktop's mail or text-message compose window for a "mailto:" or "sms:" address, as
  // one argument to the opener. False when the address is neither or the desktop has no handler
  // for its scheme (headless runs have none): the caller then shows the message to copy.
  bool openCompose(const std::string& address);
  static bool isComposeAddress(const std::string& address);
  // Whether the desktop handles a scheme ("mailto"); asks xdg-mime in a window. Tests replace it.
  std::function<bool(const std::string& scheme)> hasHandler;

 private:
  bool spawnOpener(const std::string& address);
  App& app_;
  std::vector<std::string> opened_;
};

}  // namespace eng
