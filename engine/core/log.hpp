#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The App's log. Errors and notices always print; debug lines only when debug output is on.
// Tests read the lines back.
class Log {
 public:
  enum class Level { Debug, Info, Error };

  void debug(const std::string& line);
  void info(const std::string& line);
  void error(const std::string& line);

  bool debugEnabled = false;
  bool echo = true;  // also print to stderr
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  void clear() { lines_.clear(); }

 private:
  void write(Level level, const std::string& line);
  std::vector<std::string> lines_;
};

}  // namespace eng
