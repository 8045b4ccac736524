#include "game/board/modes/blocks.hpp"

#include "game/board/modes/square_rules.hpp"

namespace lintrel {

PlayMode blocksPlayMode() {
  PlayMode m = classicPlayMode();
  m.sceneKey = "playblocks";
  m.title = "Challenge Mode: Blocks";
  m.ruleLine = "Clear circles in 2 by 2 blocks.";
  m.refillKinds = {"1", "2", "3"};
  m.bombKind.reset();
  m.maxBombsPerRefill = 0;
  m.clearRule = findSquares;
  m.redrawRule = redrawAgainstSquares;
  m.scoreKey = "scoresblocks";
  m.shareKey = "blocks";
  m.analyticsEvent = "Quick Play Blocks";
  return m;
}

}  // namespace lintrel
