/*
 * Forwards the requests of a board's parts to its BoardGame, testing live() on each call that
 * changes the game or reads its points, while the grid stays readable after the end.
 */
#include "game/board/board_hooks.hpp"

#include "game/board/board_game.hpp"

namespace lintrel {

bool BoardHooks::live() const { return !game_.ended(); }

const Grid& BoardHooks::grid() const { return game_.grid(); }

void BoardHooks::removePieceAt(int x, int y, const RemovePieceOptions& how) {
  if (!live()) return;
  // Without a fan target this stays unset, and the game gets no point for the picture to fly to.
  std::optional<BoardPoint> flyTo;
  if (how.fanTarget)
    flyTo = BoardPoint{static_cast<double>(how.fanTarget->first), static_cast<double>(how.fanTarget->second)};
  game_.removePieceAt(x, y, how.byDrop, how.spin, how.animation, flyTo);
}

void BoardHooks::setNewImageForPiece(const PieceRef& piece, const std::string& imagePath, const std::string& kind,
                                     const std::string& anim, bool spin) {
  if (live()) game_.setNewImageForPiece(piece.get(), imagePath, kind, anim, spin);
}

PieceRef BoardHooks::getRandomPiece(int x, int y) { return live() ? game_.getRandomPiece(x, y) : PieceRef(); }

void BoardHooks::clearAfterMoves(bool byDrop, bool penalty) {
  // The number of cleared pieces that the game returns is dropped here, so callers cannot learn it
  // from this call.
  if (live()) game_.clearAfterMoves(byDrop, penalty);
}

void BoardHooks::powerupScore(int x, int y) {
  if (live()) game_.powerupScore(x, y);
}

int BoardHooks::qdwScorePerPiece() const { return live() ? game_.pointsPerPiece() : 0; }

void BoardHooks::qdwUpdateGameScore(std::int64_t points) {
  if (live()) game_.addToScore(points);
}

}  // namespace lintrel
