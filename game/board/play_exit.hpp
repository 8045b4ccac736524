#pragma once
#include <cstdint>
#include <string>

#include "game/board/play_mode.hpp"

namespace eng {
class App;
}

namespace lintrel {

struct SceneHandoffs;

// Where the exit step of a quick-play board leads. While no career intermission has run since the
// app started or resumed, every second exit goes to the intermission, the others to the mode page.
struct ExitRoute {
  std::string scene;
  bool intermission = false;
};
// Decides the route and moves the intermission count along with it.
ExitRoute takeExitRoute(SceneHandoffs& handoffs, const ExitScenes& scenes);

// Counts one finished quick-play game in the globals document and sends the count as the push tag
// of the same name. Returns the new count.
std::int64_t countQuickPlayGame(eng::App& app);

}  // namespace lintrel
