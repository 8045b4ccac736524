#pragma once
#include <vector>

#include "game/board/board_rules.hpp"

namespace lintrel {

class BoardGame;

// A pattern's circle locked in a filled blank: its own kind followed by "_locked".
Kind lockedKind(const Kind& kind);
// The plain kind of a locked circle; any other kind is returned as it is.
Kind unlockedKind(const Kind& kind);
bool isLockedKind(const Kind& kind);

// Completion: with no blank left, every locked circle when they all share one colour, the wildcard
// counting as any (colours tried in the order "1", "2", "3"); else nothing. Cells column by column.
void findCompletePattern(const Grid& grid, std::vector<BoardCell>& found);

// Balancing of a dealt pattern: blanks are re-dealt at random until no colour has fewer circles than
// the board has blanks; the first re-dealt blank becomes the wildcard "4", later ones draw a fresh
// kind from draw. With nothing re-dealt, one wildcard goes on a colour that outnumbers the blanks by
// more than one, else on a blank. Every pattern ends with exactly one wildcard.
void balancePattern(Grid& grid, eng::Random& rng, const std::function<Kind(int x, int y)>& draw);

// The fill, lock and displace of a move that traded moved with target: onto a blank the mover locks
// and its old cell becomes a hole; onto a locked circle the mover locks and the displaced circle
// stands unlocked in the mover's old cell.
void fillAfterSwap(BoardGame& game, GridPiece& moved, GridPiece& target);

}  // namespace lintrel
