#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/grid.hpp"

namespace lintrel {

class BoardGame;

// How a board takes a piece off: the board events and power-ups pass what they need.
struct RemovePieceOptions {
  bool byDrop = false;
  bool spin = false;
  std::string animation;
  std::optional<std::pair<int, int>> fanTarget;
};

// `boardHooks`: what the board's own parts (the power-up effects, the board events, the glue refill)
// may do to the one board that hands this to them. Each game owns one; once that game has ended,
// every step does nothing and the points a circle earns read 0.
class BoardHooks {
 public:
  explicit BoardHooks(BoardGame& game) : game_(game) {}
  BoardHooks(const BoardHooks&) = delete;
  BoardHooks& operator=(const BoardHooks&) = delete;

  const Grid& grid() const;

  void removePieceAt(int x, int y, const RemovePieceOptions& how);
  void setNewImageForPiece(const PieceRef& piece, const std::string& imagePath, const std::string& kind,
                           const std::string& anim, bool spin);
  // Null once the game has ended.
  PieceRef getRandomPiece(int x, int y);
  void clearAfterMoves(bool byDrop, bool penalty);
  void powerupScore(int x, int y);
  // The points a cleared circle earns now, and a signed change of the score, never below 0.
  int qdwScorePerPiece() const;
  void qdwUpdateGameScore(std::int64_t points);
  // The glue this game's refill laid, which a board that spreads from it grows from.
  std::vector<PieceRef>& borderGlue() { return borderGlue_; }

 private:
  bool live() const;

  BoardGame& game_;
  std::vector<PieceRef> borderGlue_;
};

}  // namespace lintrel
