/*
 * Routes messages into one capped in-memory list, echoing them to stderr on request; only debug
 * lines can be dropped, before they reach the list.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {

void Log::debug(const std::string& line) {
  if (debugEnabled) write(Level::Debug, line);
}
void Log::info(const std::string& line) { write(Level::Info, line); }
void Log::error(const std::string& line) { write(Level::Error, "error: " + line); }

// At 20001 stored lines the oldest 10000 go before the new one is appended, leaving 10002.
void Log::write(Level, const std::string& line) {
  // Bounded so that a long headless run cannot grow without end.
  if (lines_.size() > 20000) lines_.erase(lines_.begin(), lines_.begin() + 10000);
  lines_.push_back(line);
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

bool Log::contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng
