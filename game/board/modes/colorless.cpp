/*
 * Builds the black-and-white board that other modes extend, and Colorless itself by adding
 * power-ups to it. Two picture functions are set together, so a circle vanishes in the same tone
 * it was shown in.
 */
#include "game/board/modes/colorless.hpp"

#include <string>

#include "game/board/mode_names.hpp"
#include "game/board/modes/colorless_powerups.hpp"
#include "game/board/effects/powerups.hpp"

namespace lintrel {

namespace {

// "assets/game/piece_<kind><tone>[_<power-up>].png"
std::string circleImage(std::string_view kind, std::string_view tone, std::string_view powerup) {
  std::string name(kind);
  name += tone;
  if (!powerup.empty()) name += "_" + std::string(powerup);
  return pieceImageFor(name);
}

// The picture a circle shows is also the one that vanishes when its cell is emptied; an empty cell
// leaves nothing behind.
void drawCircles(PlayMode& m, std::string tone) {
  // The tone is captured by copy because the function outlives this call.
  m.pictures.imageFor = [tone](std::string_view kind, std::string_view powerup) {
    return circleImage(kind, tone, powerup);
  };
  m.pictures.vanishImageFor = [tone](std::string_view kind, std::string_view powerup) {
    return isEmptyKind(kind) ? std::string() : circleImage(kind, tone, powerup);
  };
}

}  // namespace

PlayMode colorlessBoard() {
  PlayMode m;
  nameMode(m, {"Colorless", "colorless"});
  m.ruleLine = "Same rules as Career mode.";
  m.soloPlayHooks = false;
  m.summaryButtonFontSize = kColorlessSummaryLabelSize;
  m.drops.refillKinds = {"1", "2", "3"};
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  m.drops.rest = kColorlessRestMs;
  m.clock.endCutsPrioritySound = true;
  drawCircles(m, "_bw");
  return m;
}

// The power-ups are added here and not in the board, so a mode built on the board can choose its
// own picker without carrying two sets.
PlayMode colorlessPlayMode() {
  PlayMode m = colorlessBoard();
  addPowerupPieces(m, powerups::getPowerupTypeSpeedrun);
  return m;
}

// Replaces both picture functions, so it must run after colorlessBoard(), which sets the "_bw"
// ones.
void useColourCircles(PlayMode& m) { drawCircles(m, ""); }

}  // namespace lintrel
