/*
 * Configures the two Patterns games from one shared board setup. balancePattern evens out a deal,
 * fillAfterSwap turns a swap into a fill, and findCompletePattern decides when the pattern is
 * done, after which the board fades and is dealt anew. The two games differ only in scene key and
 * clock.
 */
#include "game/board/modes/patterns.hpp"

#include "game/board/board_game.hpp"
#include "game/board/mode_names.hpp"
#include "game/board/modes/patterns_rules.hpp"

namespace lintrel {

namespace {
// The rule line calls the wildcard the yellow circle, so on this board it is drawn yellow.
std::string patternsImageFor(std::string_view kind, std::string_view) {
  if (kind == "4") return "assets/game/piece_wildcard.png";
  if (kind == "4_locked") return "assets/game/piece_wildcard_locked.png";
  return pieceImageFor(kind);
}

void nextPattern(BoardGame& game) { game.redealAfterFade(kPatternFadeDelayMs, kPatternFadeMs); }

// What both Patterns games share; the timed game adds its clock.
PlayMode patternsBoard(std::string_view sceneKey) {
  PlayMode m;
  nameMode(m, {"Patterns", "patterns", sceneKey});
  m.ruleLine = "Fill blanks with one color.\nYellow circles are wildcards.";
  m.pauseLabel = "Finish";
  m.geometry = GridDefs{85, 190, 125, 125, 5, 5, 105};

  // The wildcard "4" is missing from both lists because balancePattern places it.
  m.deal.kinds = {"1", "2", "3", "20"};
  m.deal.redrawKinds = {"1", "2", "3", "20"};
  m.deal.fixPass = false;
  m.deal.afterPasses = [](BoardGame& game) {
    // Only the kind of the drawn piece is used; balancePattern writes it into the piece already
    // standing in the cell.
    balancePattern(game.grid(), game.random(), [&game](int x, int y) { return game.getRandomPiece(x, y)->pieceType; });
  };
  // These kinds cannot be moved themselves, yet blanks and locked circles still serve as swap
  // targets, which fillAfterSwap relies on.
  m.moves.untouchableKinds = {"20", "1_locked", "2_locked", "3_locked", "4_locked"};
  m.moves.afterSwap = fillAfterSwap;
  m.clears.rule = findCompletePattern;
  m.clears.afterPlayerClear = [](BoardGame& game, int cleared) {
    // A move that clears nothing must leave the pattern standing.
    if (cleared > 0) nextPattern(game);
  };
  m.drops.rule = DropRule::none;
  m.drops.refillKinds.clear();
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  m.drops.boardButton = BoardButton{"reset button", "reset_button", "Reset", nextPattern};
  m.clock.switchOffTick.reset();
  m.clock.bonusStage.enabled = false;
  m.pictures.imageFor = patternsImageFor;
  return m;
}
}  // namespace

PlayMode patternsEndlessPlayMode() {
  PlayMode m = patternsBoard("playpatternsendless");
  m.clock.ending = GameEnding::finishButton;
  return m;
}

PlayMode patternsTimedPlayMode() {
  PlayMode m = patternsBoard("playpatterns");
  m.clock.ending = GameEnding::timedNoBonus;
  m.clock.ticks = 986;
  // The warning comes 68 ticks before the end at 986 and the blinking 5 before it, so a new length
  // means shifting both.
  m.clock.lowTimeTick = 918;
  m.clock.blinkTick = 981;
  m.clock.barStep = 0.8;
  return m;
}

}  // namespace lintrel
