#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace lintrel {

// What the command line asks of one run of the game.
struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string documents, script, out = ".", link;
  std::optional<double> seed;
  std::optional<std::int64_t> clock;
};

// The options, or the one line that says what is wrong with the command line (the run then stops
// with status 2). Values are read whole: "--seed 12abc" is refused, not read as 12; "--opt=value"
// reads as "--opt value".
struct LaunchRead {
  std::optional<LaunchOptions> options;
  std::string fault;
};
LaunchRead readLaunchOptions(const std::vector<std::string>& args);

// The latest device clock --clock takes: the last second of the year 9999, where dates still print.
inline constexpr std::int64_t kLatestClock = 253402300799;

void printUsage(std::FILE* to, const std::string& program);

}  // namespace lintrel
