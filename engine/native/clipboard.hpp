#pragma once
#include <string>

namespace eng {

class App;

// The system clipboard; headless runs keep the text here only.
class Clipboard {
 public:
  explicit Clipboard(App& app) : app_(app) {}
  void copy(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  App& app_;
  std::string text_;
};

}  // namespace eng
