#pragma once
#include <string>
#include <vector>

#include "game/board/board_rules.hpp"
#include "game/board/play_mode.hpp"

namespace lintrel {

// Rowlumns' clear: full columns (0 to 4, each from row 0 down), then full rows (0 to 4, each from
// column 0 rightward); a full line holds five circles of one kind, "4" included. A cell where a full
// row crosses a full column is listed twice and cleared once.
void rowlumnsRule(const Grid& grid, std::vector<BoardCell>& found);

// The auto-unlock board with the four classic kinds moved by Classic's rule, cleared only by full
// rows and columns, at turbo pace. The game runs under two keys: the mode page opens
// "playrowlumns", and Restart plays on under "playrowlumns2".
PlayMode rowlumnsPlayMode(const std::string& sceneKey = "playrowlumns");

}  // namespace lintrel
