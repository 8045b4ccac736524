#pragma once
#include <string>

#include "engine/core/owner.hpp"
#include "engine/core/random.hpp"
#include "game/board/board_hooks.hpp"

namespace eng {
class App;
class Group;
}  // namespace eng

namespace lintrel::powerups {

// `libraries/events/powerups`: what a power-up does to a board. It keeps no board: it reads and
// changes the board only through the hooks the board hands it, and draws in the group it is given.
// Every delayed step belongs to `owner`, the game that fired it, so it goes with that game.

// "scissors", "fan" or "speedup", a third each; in a speed run "scissors" or "fan", a half each.
std::string getRandomPowerUp(eng::Random& rng);
std::string getPowerupTypeSpeedrun(eng::Random& rng);

// Cuts the row and the column of (col, row) out to the edges: four cutters glide from the power-up's
// picture at (px, py) over 1200 ms, then every circle they passed that is not empty by then is paid
// and emptied.
void scissors(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py, int col,
              int row);
// Blows away the eight neighbours of (col, row): 1 ms after the start the picture standing in the
// fan's cell grows to twice its size and fades over 200 ms; then each neighbour not empty is paid and
// emptied, its picture flying 300 units further out.
void fan(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py, int col, int row);
// Every circle of the board is re-rolled into a new "1", "2" or "3"; the lines that forms cost their
// circles' points (a penalty pass).
void morph(BoardHooks& board);
// The hole-punch picture over (px, py) for 2000 ms, then morph.
void holepunch(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py);

// Fires the effect of an emptied power-up circle that stood at (col, row), its picture at (px, py):
// scissors, fan or holepunch. False for anything else (a speed-up is the board's own to run).
bool fire(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, const std::string& powerup, float px,
          float py, int col, int row);

}  // namespace lintrel::powerups
