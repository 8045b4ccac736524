#pragma once
#include "game/board/board_rules.hpp"

namespace lintrel {

// The angle of a release from the horizontal, in degrees, computed with 3.14 standing for pi as the
// game always has: from 0 to a little over 90.
double moveAngle(double dx, double dy);

// Classic's rule by kind, judged from the release point against the centre of the piece's cell:
// "1" west or east, "2" the diagonals, "3" north or south, "4" eight directions split at 25 and 65
// degrees (refused exactly on an axis); any other kind has no move.
MoveDecision classicMove(const MoveInput& input);

}  // namespace lintrel
