#pragma once
#include <functional>
#include <vector>

#include "engine/core/random.hpp"
#include "game/board/grid.hpp"

namespace lintrel {

struct BoardCell {
  int x = 0, y = 0;
  bool operator==(const BoardCell&) const = default;
};

// What clears: appends every cell to empty, in the order the clear pass empties them.
using ClearRule = std::function<void(const Grid& grid, std::vector<BoardCell>& found)>;

// The redraw of the deal and the refill (checkPieceType): the kind to keep at (x, y), drawing
// replacements from the working list.
using RedrawRule =
    std::function<Kind(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working, eng::Random& rng)>;

// A player's release, as the move rule sees it.
struct MoveInput {
  Kind kind;
  double dx = 0, dy = 0;            // release point minus the centre of the piece's cell
  double travelX = 0, travelY = 0;  // release point minus where the touch began
};

enum class MoveResult {
  step,     // swap with the neighbour one step (dx, dy) away
  noMove,   // the kind has no move: back home, the clear pass still runs
  invalid,  // "Oops! Invalid Move", back home, no clear pass
};

struct MoveDecision {
  MoveResult result = MoveResult::noMove;
  int dx = 0, dy = 0;
  bool operator==(const MoveDecision&) const = default;
};

using MoveRule = std::function<MoveDecision(const MoveInput& input)>;

}  // namespace lintrel
