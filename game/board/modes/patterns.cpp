#include "game/board/modes/patterns.hpp"

#include "game/board/board_game.hpp"
#include "game/board/modes/patterns_rules.hpp"

namespace lintrel {

namespace {
void nextPattern(BoardGame& game) { game.redealAfterFade(kPatternFadeDelayMs, kPatternFadeMs); }

// What both Patterns games share; the timed game adds its clock.
PlayMode patternsBoard() {
  PlayMode m = classicPlayMode();
  m.title = "Challenge Mode: Patterns";
  m.ruleLine = "Fill blanks with one color.\nYellow circles are wildcards.";
  m.geometry = GridDefs{85, 190, 125, 125, 5, 5, 105};
  m.dealKinds = {"1", "2", "3", "20"};
  m.redrawKinds = {"1", "2", "3", "20"};
  m.fixPass = false;
  m.refillKinds.clear();
  m.bombKind.reset();
  m.maxBombsPerRefill = 0;
  m.dropRule = DropRule::none;
  m.switchOffTick.reset();
  m.bonusStage.enabled = false;
  m.clearRule = findCompletePattern;
  m.untouchableKinds = {"20", "1_locked", "2_locked", "3_locked", "4_locked"};
  m.afterDealPass = [](BoardGame& game) {
    balancePattern(game.grid(), game.random(), [&game](int x, int y) { return game.getRandomPiece(x, y)->pieceType; });
  };
  m.afterSwap = fillAfterSwap;
  m.afterPlayerClear = [](BoardGame& game, int cleared) {
    if (cleared > 0) nextPattern(game);
  };
  m.boardButton = BoardButton{"reset button", "reset_button", "Reset", nextPattern};
  m.pauseLabel = "Finish";
  m.scoreKey = "scorespatterns";
  m.shareKey = "patterns";
  m.analyticsEvent = "Quick Play Patterns";
  return m;
}
}  // namespace

PlayMode patternsEndlessPlayMode() {
  PlayMode m = patternsBoard();
  m.sceneKey = "playpatternsendless";
  m.ending = GameEnding::finishButton;
  return m;
}

PlayMode patternsTimedPlayMode() {
  PlayMode m = patternsBoard();
  m.sceneKey = "playpatterns";
  m.ending = GameEnding::timedNoBonus;
  m.clockTicks = 986;
  m.lowTimeTick = 918;
  m.blinkTick = 981;
  m.barStep = 0.8;
  return m;
}

}  // namespace lintrel
