/*
 * Switches the redraw rule and the clear rule to squares as a pair; with only one changed, deals
 * would break up shapes other than those that clear.
 */
#include "game/board/modes/blocks.hpp"

#include "game/board/mode_names.hpp"
#include "game/board/modes/square_rules.hpp"

namespace lintrel {

PlayMode blocksPlayMode() {
  PlayMode m;
  nameMode(m, {"Blocks", "blocks"});
  m.ruleLine = "Clear circles in 2 by 2 blocks.";
  m.deal.redrawRule = redrawAgainstSquares;
  m.clears.rule = findSquares;
  m.drops.refillKinds = {"1", "2", "3"};
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  return m;
}

}  // namespace lintrel
