#pragma once
#include <cstdint>

#include "engine/core/owner.hpp"

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel::events {

// What an event cost the player, floating off the board: "-N" in bold yellow at (x, y) of the
// group, sinking 100 units as it fades over durationMs (in-expo), after delayMs.
void showPenalty(eng::App& app, eng::Owner owner, eng::Group& group, float x, float y, int points,
                 std::int64_t delayMs, std::int64_t durationMs);

}  // namespace lintrel::events
