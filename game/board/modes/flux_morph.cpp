#include "game/board/modes/flux_morph.hpp"

#include "game/board/cell_events.hpp"
#include "game/board/modes/colorless.hpp"

namespace lintrel {

namespace {

// The Colorless board in colour, without power-ups, dealt from all four kinds, whose circles change
// by the rule's cell events.
PlayMode cellEventBoard(CellEventRule rule) {
  PlayMode m = colorlessBoard();
  useColourCircles(m);
  m.ruleLine = "Same rules as career mode.";
  m.deal.kinds = {"1", "2", "3", "4"};
  m.pictures.tilesGoWhenDropping = false;
  m.pictures.oldPictureUnderFadeIn = false;
  m.extras.makers.push_back(cellEventsExtra(std::move(rule)));
  return m;
}

}  // namespace

PlayMode fluxPlayMode() {
  PlayMode m = cellEventBoard(fluxCellEvent);
  m.sceneKey = "playflux";
  m.title = "Challenge Mode: Flux";
  m.scoreKey = "scoresflux";
  m.shareKey = "flux";
  m.analyticsEvent = "Quick Play Flux";
  return m;
}

PlayMode morphPlayMode() {
  PlayMode m = cellEventBoard(morphCellEvent);
  m.sceneKey = "playmorph";
  m.title = "Challenge Mode: Morph";
  m.scoreKey = "scoresmorph";
  m.shareKey = "morph";
  m.analyticsEvent = "Quick Play Morph";
  return m;
}

}  // namespace lintrel
