/*
 * Turns the Colorless board into a game the player ends. Names, pictures and clock settings
 * overwrite what the base board set, so the call to colorlessBoard() has to come first.
 */
#include "game/board/modes/endless.hpp"

#include "game/board/mode_names.hpp"
#include "game/board/modes/colorless.hpp"
#include "game/board/modes/colorless_powerups.hpp"
#include "game/board/effects/powerups.hpp"

namespace lintrel {

PlayMode endlessPlayMode() {
  PlayMode m = colorlessBoard();
  nameMode(m, {"Endless", "endless"});
  m.ruleLine = "Hit the Pause button to finish.";
  m.pauseLabel = "Finish";
  useColourCircles(m);
  for (BonusTier& tier : m.clears.tiers.tiers) tier.bonusTicks = 0;  // no clock to book time on
  m.clock.ending = GameEnding::finishButton;
  m.clock.switchOffTick.reset();
  m.clock.bonusStage.announceDelayMs = kEndlessAnnounceMs;
  m.clock.bonusStage.timesUpText = false;
  // The base board brings no power-ups, so this picker's extra is the only one.
  addPowerupPieces(m, powerups::getRandomPowerUp);
  return m;
}

}  // namespace lintrel
