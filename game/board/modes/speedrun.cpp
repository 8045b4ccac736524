#include "game/board/modes/speedrun.hpp"

#include "game/board/mode_names.hpp"
#include "game/board/modes/colorless.hpp"
#include "game/board/modes/colorless_powerups.hpp"
#include "game/board/effects/powerups.hpp"

namespace lintrel {

PlayMode speedRunPlayMode() {
  PlayMode m = colorlessBoard();
  nameMode(m, {"Speed Run", "speedrun"});
  // The clock gives 24.8 s of play; the line keeps its round figure.
  m.ruleLine = "You have 30 seconds.";
  useColourCircles(m);
  m.drops.timings = TurboTimings;
  m.drops.rest = kSpeedRunRestMs;
  m.pictures.tilesGoWhenDropping = false;
  // The tiers pay their points but book no time.
  for (BonusTier& tier : m.clears.tiers.tiers) tier.bonusTicks = 0;
  m.clock.ticks = kSpeedRunTicks;
  m.clock.lowTimeTick = kSpeedRunLowTimeTick;
  m.clock.switchOffTick.reset();
  m.clock.barStep = 6;
  m.clock.endCutsPrioritySound = false;
  addPowerupPieces(m, powerups::getPowerupTypeSpeedrun);
  return m;
}

}  // namespace lintrel
