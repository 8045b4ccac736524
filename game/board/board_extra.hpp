#pragma once
// What a mode brings beyond the rules of its parts and keeps during one game: glue that creeps, cell
// events, and later power-ups. Each game makes its own extras from the mode's makers when it is
// created and drops them with itself, so nothing an extra holds reaches another game. An extra's
// timers belong to the game's owner (game.owner()) and go when the game ends.
#include <functional>
#include <memory>
#include <vector>

#include "game/board/grid.hpp"

namespace lintrel {

class BoardGame;

class BoardExtra {
 public:
  virtual ~BoardExtra() = default;
  // Every showing of a board: at the start of play and after every new deal.
  virtual void boardShown(BoardGame& game) {}
  // Every re-imaging of a cell.
  virtual void pieceReimaged(BoardGame& game, GridPiece& piece) {}
  // The end of every refill, with the pieces it re-imaged.
  virtual void boardRefilled(BoardGame& game, const std::vector<PieceRef>& refilled) {}
  // A started game paused (true) or resumed (false): the extra's own timers stand still too.
  virtual void pauseChanged(BoardGame& game, bool paused) {}
  // The first step of every clear pass, whoever runs it.
  virtual void clearPassStarting(BoardGame& game) {}
  // Every call of endGame (time-up, and the end of the Bonus Stage), once the Unlock Switch and
  // Pause are off and before the board music stops.
  virtual void gameEnding(BoardGame& game) {}
  // The game is left (restart, quit, exit): its timers are about to go.
  virtual void gameLeft(BoardGame& game) {}
};

using ExtraMaker = std::function<std::unique_ptr<BoardExtra>()>;

// The extras of a mode, by their makers: one new extra of each for every game.
struct ExtrasPart {
  std::vector<ExtraMaker> makers;
};

}  // namespace lintrel
