#include "game/board/play_mode.hpp"

#include <algorithm>

#include "game/board/clear_rules.hpp"
#include "game/board/deal_rules.hpp"
#include "game/board/move_rules.hpp"

namespace lintrel {

bool PlayMode::isImmovable(std::string_view kind) const {
  return std::find(immovableKinds.begin(), immovableKinds.end(), kind) != immovableKinds.end();
}

bool PlayMode::takesTouches(std::string_view kind) const {
  return !isEmptyKind(kind) &&
         std::find(untouchableKinds.begin(), untouchableKinds.end(), kind) == untouchableKinds.end();
}

PlayMode classicPlayMode() {
  PlayMode m;
  m.sceneKey = "play";
  m.title = "Challenge Mode: Classic";
  m.ruleLine = "Match 3 or more.";
  m.geometry = GridDefs{100, 207, 149, 149, 4, 4};
  m.dealKinds = {"1", "2", "3"};
  m.redrawKinds = {"1", "2", "3", "1", "2", "3"};
  m.fixKinds = {"4", "4", "4", "4"};
  for (int i = 0; i < 12; ++i) m.refillKinds.insert(m.refillKinds.end(), {"1", "2", "3"});
  m.refillKinds.push_back("16");
  m.bombKind = "16";
  m.maxBombsPerRefill = 1;
  m.bombFallbackKind = "4";
  m.moveRule = classicMove;
  m.clearRule = findLines;
  m.dropRule = DropRule::unlockSwitch;
  m.dropRest = 5000;
  m.pointsPerPiece = 200;
  m.dropPointsPerPiece = 50;
  m.bonusStagePointsPerPiece = 50;
  m.bonusTiers = classicBonusTiers();
  m.clockTicks = 493;
  m.lowTimeTick = 459;
  m.switchOffTick = 483;
  m.barStep = 1.61;
  m.timings = kNormalTimings;
  m.bonusTimings = kBonusStageTimings;
  m.bonusStage = {true, 5};
  m.ending = GameEnding::timed;
  m.exitScene = {"modes", "qplayinterstitial"};
  m.scoreKey = "scores";
  m.shareKey = "classic";
  m.analyticsEvent = "Quick Play Classic";
  m.redrawRule = redrawAgainstLines;
  m.imageFor = [](std::string_view kind, std::string_view) { return pieceImageFor(kind); };
  return m;
}

}  // namespace lintrel
