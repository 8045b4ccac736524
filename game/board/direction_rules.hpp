#pragma once
// The move rule of the auto-unlock colour boards: the step of a drag comes from the finger's own
// path (release minus where the touch began), and each step lets only the kinds of its row move.
#include <array>
#include <optional>
#include <vector>

#include "game/board/board_rules.hpp"

namespace lintrel {

enum class Step { E, W, N, S, NE, NW, SE, SW };
inline constexpr std::array<Step, 8> kAllSteps{Step::E, Step::W, Step::N, Step::S,
                                               Step::NE, Step::NW, Step::SE, Step::SW};

// Column and row change of a step; row 0 is the top row.
int stepColumns(Step s);
int stepRows(Step s);

// For each of the eight one-cell steps, the kinds that may take it.
struct PieceTypeDirections {
  std::array<std::vector<Kind>, 8> allowed;  // by Step
  const std::vector<Kind>& kindsFor(Step s) const { return allowed[static_cast<std::size_t>(s)]; }
  bool allows(Step s, const Kind& kind) const;
};

// The six colours "1", "2", "3", "4", "13", "6" and their steps.
const std::vector<Kind>& sixColorSet();
const PieceTypeDirections& sixColorDirections();
// The fourteen colours "1" to "14" and their steps.
const std::vector<Kind>& fourteenColorSet();
const PieceTypeDirections& fourteenColorDirections();

// The step of a drag by the game's angle rule (25 or less horizontal, 65 or more vertical, the
// diagonal between); none when the drag has no horizontal or no vertical travel.
std::optional<Step> dragStep(double dx, double dy);

// The rule: a drag whose step the circle's kind may take moves it; any other is invalid.
MoveRule directionCheckedMove(const PieceTypeDirections& table);

}  // namespace lintrel
