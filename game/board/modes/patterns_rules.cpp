/*
 * Holds the pattern rules, which work on kind texts: a suffix on the kind marks a locked circle,
 * so the lock needs no flag of its own. balancePattern prepares a deal by writing kinds into the
 * pieces, fillAfterSwap rewrites the two pieces of a swap, and findCompletePattern reads the kinds
 * back to tell whether the pattern is done.
 */
#include "game/board/modes/patterns_rules.hpp"

#include <string_view>

#include "game/board/board_game.hpp"

namespace lintrel {

namespace {
constexpr std::string_view kLockedSuffix = "_locked";

// The strict size test asks for at least one character before the suffix, so unlocking never
// strips a kind to nothing.
bool endsLocked(std::string_view kind) {
  return kind.size() > kLockedSuffix.size() && kind.substr(kind.size() - kLockedSuffix.size()) == kLockedSuffix;
}

// Takes one cell at random off a list.
BoardCell takeRandom(std::vector<BoardCell>& cells, eng::Random& rng) {
  // The list must not be empty, as the range would then end at -1; each caller's size test ensures
  // this.
  auto i = static_cast<std::size_t>(rng.range(0, static_cast<std::int64_t>(cells.size()) - 1));
  BoardCell cell = cells[i];
  cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
  return cell;
}
}  // namespace

Kind lockedKind(const Kind& kind) { return kind + std::string(kLockedSuffix); }

Kind unlockedKind(const Kind& kind) {
  return endsLocked(kind) ? kind.substr(0, kind.size() - kLockedSuffix.size()) : kind;
}

bool isLockedKind(const Kind& kind) { return endsLocked(kind); }

void findCompletePattern(const Grid& grid, std::vector<BoardCell>& found) {
  std::vector<BoardCell> locked;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const Kind& kind = grid.kindAt(x, y);
      // A single blank left means the pattern is unfinished, so the search ends with found
      // untouched.
      if (sameKind(kind, PieceTypes::blank)) return;
      if (isLockedKind(kind)) locked.push_back({x, y});
    }
  const Kind wildcard = lockedKind(Kind(PieceTypes::white));
  for (std::string_view colour : {PieceTypes::westEast, PieceTypes::diagonal, PieceTypes::northSouth}) {
    const Kind mine = lockedKind(Kind(colour));
    bool oneColour = true;
    // Locked "2", "4" and "2" fail for colour "1" and pass for "2". With no locked cell the first
    // colour passes but adds nothing.
    for (const BoardCell& c : locked) {
      const Kind& kind = grid.kindAt(c.x, c.y);
      if (kind != mine && kind != wildcard) oneColour = false;
    }
    if (oneColour) {
      found.insert(found.end(), locked.begin(), locked.end());
      return;
    }
  }
}

void balancePattern(Grid& grid, eng::Random& rng, const std::function<Kind(int x, int y)>& draw) {
  std::vector<BoardCell> blanks, ones, twos, threes;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const Kind& kind = grid.kindAt(x, y);
      if (sameKind(kind, PieceTypes::blank)) blanks.push_back({x, y});
      if (sameKind(kind, PieceTypes::westEast)) ones.push_back({x, y});
      if (sameKind(kind, PieceTypes::diagonal)) twos.push_back({x, y});
      if (sameKind(kind, PieceTypes::northSouth)) threes.push_back({x, y});
    }
  auto setKind = [&grid](BoardCell c, Kind kind) {
    // Changes the kind alone and sets no picture, unlike fillAfterSwap.
    if (GridPiece* p = grid.at(c.x, c.y)) p->pieceType = std::move(kind);
  };
  bool redealt = false;
  // The colour lists are counted once: only the blank list shrinks.
  while (blanks.size() > ones.size() || blanks.size() > twos.size() || blanks.size() > threes.size()) {
    // With 9 blanks against 7, 10 and 10 circles this runs twice: one blank becomes the wildcard,
    // the next takes a drawn kind, and 7 listed blanks end the loop.
    BoardCell c = takeRandom(blanks, rng);
    setKind(c, redealt ? draw(c.x, c.y) : Kind(PieceTypes::white));
    redealt = true;
  }
  // The loop has already placed the wildcard; going on would add a second.
  if (redealt) return;
  // The first colour that qualifies gives up a circle: with 7 blanks and 8, 9 and 12 circles, a
  // "2" becomes the wildcard, since 8 is not above 8 but 9 is.
  for (std::vector<BoardCell>* colour : {&ones, &twos, &threes})
    if (colour->size() > blanks.size() + 1) {
      setKind(takeRandom(*colour, rng), Kind(PieceTypes::white));
      return;
    }
  if (!blanks.empty()) setKind(takeRandom(blanks, rng), Kind(PieceTypes::white));
}

void fillAfterSwap(BoardGame& game, GridPiece& moved, GridPiece& target) {
  const bool ontoBlank = sameKind(target.pieceType, PieceTypes::blank);
  const bool ontoLocked = isLockedKind(target.pieceType);
  if (!ontoBlank && !ontoLocked) return;  // a plain trade
  const auto& imageFor = game.mode().pictures.imageFor;
  // The pieces have already traded cells, so the mover locks where it now stands. A "1" dropped on
  // "3_locked" becomes "1_locked", and the "3" is freed in the cell the mover left.
  const Kind mover = lockedKind(moved.pieceType);
  game.setNewImageForPiece(&moved, imageFor(mover, ""), mover, "none");
  if (ontoBlank) {
    game.setNewImageForPiece(&target, std::string(kEmptyPieceImage), Kind(PieceTypes::empty), "none");
  } else {
    const Kind freed = unlockedKind(target.pieceType);
    game.setNewImageForPiece(&target, imageFor(freed, ""), freed, "none");
  }
}

}  // namespace lintrel
