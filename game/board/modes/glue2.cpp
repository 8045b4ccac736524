/*
 * Builds the second glue board by taking gluePlayMode's settings and copying chosen Colorless
 * fields over them one by one. A field not copied keeps its glue value, so moves, lines and drops
 * stay those of the glue board.
 */
#include "game/board/modes/glue2.hpp"

#include "game/board/modes/colorless.hpp"
#include "game/board/modes/glue.hpp"

namespace lintrel {

namespace {
// A cleared circle vanishes as its own colour picture; an empty cell emptied again leaves nothing.
std::string colourCopy(std::string_view kind, std::string_view) {
  return isEmptyKind(kind) ? std::string() : pieceImageFor(kind);
}
}  // namespace

PlayMode glueOnColorlessPlayMode() {
  PlayMode m = gluePlayMode();
  const PlayMode colorless = colorlessBoard();
  m.sceneKey = "playglue2";
  m.title = colorless.title;
  m.ruleLine = colorless.ruleLine;
  m.scoreKey = colorless.scoreKey;
  m.shareKey = colorless.shareKey;
  m.analyticsEvent = colorless.analyticsEvent;
  m.soloPlayHooks = colorless.soloPlayHooks;
  m.summaryButtonFontSize = colorless.summaryButtonFontSize;
  m.clock.endCutsPrioritySound = colorless.clock.endCutsPrioritySound;
  m.pictures.vanishImageFor = colourCopy;
  // Replaces both makers, since adding to them would run two creeps. The settings pair up: the
  // creep grows from the shared list, so the refill must not empty it with every board.
  m.extras.makers = {glueRefillExtra(false), glueCreepExtra({.sharedSpreadList = true, .emptiesFirst = false})};
  return m;
}

}  // namespace lintrel
