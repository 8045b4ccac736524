#include "game/board/modes/flux_morph.hpp"

#include "game/board/cell_events.hpp"
#include "game/board/mode_names.hpp"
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
  nameMode(m, {"Flux", "flux"});
  return m;
}

PlayMode morphPlayMode() {
  PlayMode m = cellEventBoard(morphCellEvent);
  nameMode(m, {"Morph", "morph"});
  return m;
}

}  // namespace lintrel
