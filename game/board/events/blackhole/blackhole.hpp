#pragma once
#include "engine/core/owner.hpp"
#include "engine/core/random.hpp"
#include "game/board/board_hooks.hpp"

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel::events {

// A black hole opens on a random cell and swallows every circle of the 5 x 5 square around it. It
// acts on the board only through the hooks the board hands over: each circle is emptied at
// once (its power-up fires, its Zyn cap is collected), and its copy is drawn into the hole, where
// it costs the points of a circle. Every step belongs to `owner`.
void blackhole(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, eng::Random& rng);
void blackholeAt(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, eng::Random& rng, int col,
                 int row);

}  // namespace lintrel::events
