#pragma once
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

 private:
  App& app_;
  std::vector<std::string> opened_;
};

}  // namespace eng
