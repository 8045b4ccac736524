/*
 * Decides whether a drag moves a circle by one cell, and where to. dragStep turns the finger's
 * travel into one of eight steps, the table says whether the circle's kind may take it, and
 * stepColumns and stepRows turn the step into a change of cell. The colour sets and their tables
 * are built on first use and then shared.
 */
#include "game/board/direction_rules.hpp"

#include <algorithm>

#include "game/board/move_rules.hpp"

namespace lintrel {

int stepColumns(Step s) {
  switch (s) {
    case Step::E:
    case Step::NE:
    case Step::SE:
      return 1;
    case Step::W:
    case Step::NW:
    case Step::SW:
      return -1;
    default:
      return 0;
  }
}

int stepRows(Step s) {
  switch (s) {
    case Step::N:
    case Step::NE:
    case Step::NW:
      return -1;
    case Step::S:
    case Step::SE:
    case Step::SW:
      return 1;
    default:
      return 0;
  }
}

bool PieceTypeDirections::allows(Step s, const Kind& kind) const {
  const auto& kinds = kindsFor(s);
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

const std::vector<Kind>& sixColorSet() {
  static const std::vector<Kind> kinds{"1", "2", "3", "4", "13", "6"};
  return kinds;
}

// Rows in Step order: E, W, N, S, NE, NW, SE, SW.
const PieceTypeDirections& sixColorDirections() {
  // Kind 1 moves along its row, 3 along its column, 2 on both diagonals, 6 only NW and SE, 13
  // straight in every direction but E, and 4 in all eight directions.
  static const PieceTypeDirections table{{{
      {"1", "4"},
      {"1", "4", "13"},
      {"3", "4", "13"},
      {"3", "4", "13"},
      {"2", "4"},
      {"2", "4", "6"},
      {"2", "4", "6"},
      {"2", "4"},
  }}};
  return table;
}

const std::vector<Kind>& fourteenColorSet() {
  static const std::vector<Kind> kinds{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
  return kinds;
}

const PieceTypeDirections& fourteenColorDirections() {
  // Kinds 7 to 10 each lack one diagonal and 11 to 14 one straight step: 7 has NE, NW and SW but
  // not SE.
  static const PieceTypeDirections table{{{
      {"1", "4", "11", "12", "14"},
      {"1", "4", "12", "13", "14"},
      {"3", "4", "11", "13", "14"},
      {"3", "4", "11", "12", "13"},
      {"2", "4", "5", "7", "9", "10"},
      {"2", "4", "6", "7", "8", "10"},
      {"2", "4", "6", "8", "9", "10"},
      {"2", "4", "5", "7", "8", "9"},
  }}};
  return table;
}

std::optional<Step> dragStep(double dx, double dy) {
  if (dx == 0 || dy == 0) return std::nullopt;
  const bool east = dx > 0, south = dy > 0;
  double a = moveAngle(dx, dy);
  if (a <= 25) return east ? Step::E : Step::W;
  if (a >= 65) return south ? Step::S : Step::N;
  if (south) return east ? Step::SE : Step::SW;
  return east ? Step::NE : Step::NW;
}

MoveRule directionCheckedMove(const PieceTypeDirections& table) {
  // The table is copied into the rule, which therefore does not depend on the caller's object
  // staying alive.
  return [table](const MoveInput& in) -> MoveDecision {
    std::optional<Step> step = dragStep(in.travelX, in.travelY);
    if (!step || !table.allows(*step, in.kind)) return {MoveResult::invalid, 0, 0};
    return {MoveResult::step, stepColumns(*step), stepRows(*step)};
  };
}

}  // namespace lintrel
