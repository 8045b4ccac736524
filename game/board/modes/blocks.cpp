#include "game/board/modes/blocks.hpp"

#include "game/board/modes/square_rules.hpp"

namespace lintrel {

PlayMode blocksPlayMode() {
  PlayMode m;
  m.sceneKey = "playblocks";
  m.title = "Challenge Mode: Blocks";
  m.ruleLine = "Clear circles in 2 by 2 blocks.";
  m.scoreKey = "scoresblocks";
  m.shareKey = "blocks";
  m.analyticsEvent = "Quick Play Blocks";
  m.deal.redrawRule = redrawAgainstSquares;
  m.clears.rule = findSquares;
  m.drops.refillKinds = {"1", "2", "3"};
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  return m;
}

}  // namespace lintrel
