#pragma once
#include <vector>

#include "game/board/board_rules.hpp"

namespace lintrel {

// Removes every entry equal to kind from a working list.
void removeByValue(std::vector<Kind>& list, const Kind& kind);

// Removes entries equal to kind in one walk from the first entry, skipping the entry that moves into
// a removed one's place: of two neighbouring equal entries only the first goes.
void removeByValueSkippingNext(std::vector<Kind>& list, const Kind& kind);

// A new piece at (x, y) whose kind is drawn from kinds, every entry equally likely; no image yet.
PieceRef makeRandomPiece(int x, int y, const std::vector<Kind>& kinds, eng::Random& rng);

// The redraw against lines of three: the cell is checked against the two cells before it up-left,
// up-right, to the left and above, in that order; on each hit the current kind leaves the working
// list and a new one is drawn from what is left (an empty list keeps the kind).
Kind redrawAgainstLines(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working, eng::Random& rng);

// The same redraw with removeByValueSkippingNext taking the hit kind out of the working list: the
// auto-unlock boards' redraw.
Kind redrawAgainstLinesSkipping(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working,
                                eng::Random& rng);

// One pass of the redraw over the whole board, column by column and top to bottom; each result is
// stored at once and seen by the cells that follow.
void cleanGridWith(Grid& grid, const RedrawRule& rule, const std::vector<Kind>& working, eng::Random& rng);

}  // namespace lintrel
