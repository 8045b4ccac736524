/*
 * Writes JSON values and the current call stack to the debug output.
 */
#include <execinfo.h>

#include <cstdlib>

#include "engine/core/app.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

// Invalid UTF-8 is replaced, since dump would otherwise throw on it.
void Virarivi::toJSON(const nlohmann::json& value) {
  debug("### json data: " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Virarivi::trace() {
  if (!app_.log().debugEnabled) return;
  void* frames[32];
  int n = ::backtrace(frames, 32);
  char** names = ::backtrace_symbols(frames, n);
  std::string text = "### stack:";
  // Frame 0 is trace itself. If backtrace_symbols fails, names is null and only the heading is
  // written.
  for (int i = 1; names && i < n; ++i) text += std::string("\n  ") + names[i];
  // The names share one allocated block, so a single free releases them.
  std::free(names);
  debug(text);
}

}  // namespace lintrel
