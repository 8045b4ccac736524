/*
 * Builds the auto-unlock modes in layers: a common board without a switch, then a colour set with
 * its lists and direction table, then turbo timings for some, and last the names. Each builder
 * returns its own PlayMode, so changing a colour board reaches both its normal and its turbo mode,
 * while a change to the common board reaches them all.
 */
#include "game/board/modes/auto_unlock.hpp"

#include "game/board/board_texts.hpp"
#include "game/board/deal_rules.hpp"
#include "game/board/direction_rules.hpp"
#include "game/board/mode_names.hpp"

namespace lintrel {

PlayMode autoUnlockPlayMode() {
  PlayMode m;
  m.deal.redrawRule = redrawAgainstLinesSkipping;
  m.clears.moveSoundAfterEveryPass = true;
  m.drops.rule = DropRule::autoUnlock;
  m.drops.rest = 0;
  m.drops.bombKind.reset();
  m.drops.maxBombsPerRefill = 0;
  // A drop that pays nothing gives an empty text, which leaves the status line as it stands.
  m.drops.payoutText = [](std::int64_t points) { return points > 0 ? gravityBonusText(points) : std::string(); };
  m.clock.switchOffTick.reset();
  m.clock.bonusStage.markCutShort = false;
  m.pictures.emptyCellTiles = false;
  m.pictures.emptiedPicturesSpin = true;
  return m;
}

// 986 and 918 are twice the default 493 and 459 ticks. The bar shrinks about half as much a tick,
// so its whole run stays nearly as long: 986 x 0.8 = 788.8 px against 493 x 1.61 = 793.73 px.
void useDoubleClock(PlayMode& m) {
  m.clock.ticks = 986;
  m.clock.lowTimeTick = 918;
  m.clock.blinkTick = 981;
  m.clock.barStep = 0.8;
}

namespace {

PlayMode sixColorBoard() {
  PlayMode m = autoUnlockPlayMode();
  m.ruleLine = "6 colors with auto-drop";
  m.deal.kinds = sixColorSet();
  m.deal.redrawKinds = sixColorSet();
  m.deal.fixKinds = {"4", "4", "13", "6"};
  // Lists "4" once and the other five kinds twice, so "4" holds 1 of the 11 entries.
  m.drops.refillKinds = {"1", "2", "3", "13", "6", "4", "1", "2", "3", "13", "6"};
  m.drops.closingRefillKinds = sixColorSet();
  m.moves.rule = directionCheckedMove(sixColorDirections());
  return m;
}

PlayMode fourteenColorBoard() {
  PlayMode m = autoUnlockPlayMode();
  m.ruleLine = "14 colors with auto-unlock";
  m.scoreWithCommas = false;
  m.deal.kinds = fourteenColorSet();
  m.deal.redrawKinds = fourteenColorSet();
  m.deal.fixKinds = {"4", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
  m.drops.refillKinds = {"1", "2", "3", "5", "6", "4", "1", "2", "3", "5",
                         "6", "7", "8", "9", "10", "11", "12", "13", "14"};
  m.drops.closingRefillKinds = fourteenColorSet();
  m.drops.dropSoundWithoutSwitch = true;
  m.sounds.exitClick = SoundChannel::defaultGameChannel;
  m.moves.rule = directionCheckedMove(fourteenColorDirections());
  useDoubleClock(m);
  return m;
}

PlayMode named(PlayMode m, const ModeNames& names) {
  nameMode(m, names);
  return m;
}

PlayMode turbo(PlayMode m) {
  // Only the timings of play change; the Bonus Stage keeps its own.
  m.drops.timings = TurboTimings;
  return m;
}

}  // namespace

// The analytics events of Super-G and Crazy-G drop the name's hyphen.
PlayMode superGPlayMode() { return named(sixColorBoard(), {"Super-G", "superg", {}, "SuperG"}); }

PlayMode turbo6PlayMode() { return named(turbo(sixColorBoard()), {"Turbo-6", "turbo6"}); }

PlayMode crazyGPlayMode() { return named(fourteenColorBoard(), {"Crazy-G", "crazyg", {}, "CrazyG"}); }

PlayMode turbo14PlayMode() { return named(turbo(fourteenColorBoard()), {"Turbo-14", "turbo14"}); }

}  // namespace lintrel
