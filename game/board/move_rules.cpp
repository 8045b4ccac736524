/*
 * Turns the offset of a release into a single step: the piece's kind fixes which directions are
 * open, and the signs of the offset choose among them.
 */
#include "game/board/move_rules.hpp"

#include <cmath>

namespace lintrel {

double moveAngle(double dx, double dy) { return std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / 3.14; }

MoveDecision classicMove(const MoveInput& in) {
  // A release exactly on the centre line counts as east, or south.
  int ew = in.dx < 0 ? -1 : 1;
  int ns = in.dy < 0 ? -1 : 1;
  if (in.kind == PieceTypes::westEast) return {MoveResult::step, ew, 0};
  if (in.kind == PieceTypes::diagonal) return {MoveResult::step, ew, ns};
  if (in.kind == PieceTypes::northSouth) return {MoveResult::step, 0, ns};
  if (in.kind == PieceTypes::white) {
    if (in.dx == 0 || in.dy == 0) return {MoveResult::invalid, 0, 0};
    // An offset of (100, 40) gives about 22 degrees and steps east; (100, 100) gives about 45 and
    // steps south-east.
    double a = moveAngle(in.dx, in.dy);
    if (a <= 25) return {MoveResult::step, ew, 0};
    if (a >= 65) return {MoveResult::step, 0, ns};
    return {MoveResult::step, ew, ns};
  }
  return {MoveResult::noMove, 0, 0};
}

}  // namespace lintrel
