#pragma once
// The parts a board mode is made of, one for each role in which modes differ. Every default is
// Classic's, so a mode names only what it changes (see README.md in this folder). A part is plain
// settings and stateless rules; each game copies them. Whatever must remember something during a
// game is an extra (board_extra.hpp), made afresh for every game.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/anim_timings.hpp"
#include "game/board/board_texts.hpp"
#include "game/board/board_rules.hpp"
#include "game/board/board_sounds.hpp"
#include "game/board/bonus_tiers.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/deal_rules.hpp"
#include "game/board/move_rules.hpp"
#include "game/board/piece_types.hpp"

namespace lintrel {

class BoardGame;

// The deal: the kinds a new board is drawn from and the redraw passes that break up its clears.
struct DealPart {
  std::vector<Kind> kinds{"1", "2", "3"};                          // every entry equally likely
  std::vector<Kind> redrawKinds{"1", "2", "3", "1", "2", "3"};     // the first pass and a refill's redraw
  std::vector<Kind> fixKinds{"4", "4", "4", "4"};                  // the second pass
  bool fixPass = true;
  RedrawRule redrawRule = redrawAgainstLines;  // checkPieceType's check, in the deal and the refill
  // Runs on the dealt kinds after the passes, before the pictures are made.
  std::function<void(BoardGame& game)> afterPasses;
  // Where the first deal's seed comes from, drawn right before the deal; unset: the board's own
  // generator as it was seeded (a given seed, else the device clock).
  std::function<double()> seed;
};

// Moves: where a released circle goes, and the kinds the player may not move or touch.
struct MovePart {
  MoveRule rule = classicMove;
  std::vector<Kind> immovableKinds;    // never moved by the player, never swapped onto
  std::vector<Kind> untouchableKinds;  // their pictures take no touches, besides "empty"
  // Runs after every player's swap that took place, with the moved piece and the one it traded with.
  std::function<void(BoardGame& game, GridPiece& moved, GridPiece& target)> afterSwap;

  bool isImmovable(std::string_view kind) const;
  bool takesTouches(std::string_view kind) const;
};

// Clears: what a clear pass finds, and what a player's clear pays.
struct ClearPart {
  ClearRule rule = findLines;
  int pointsPerPiece = 200;
  BonusTiers tiers = classicBonusTiers();
  // Every clear pass that clears nothing plays the move sound, drops' passes included.
  bool moveSoundAfterEveryPass = false;
  // Runs after every clear pass of a player's move, with the number of pieces it cleared.
  std::function<void(BoardGame& game, int cleared)> afterPlayerClear;
};

// How the board drops and refills.
enum class DropRule {
  unlockSwitch,  // the player presses the Unlock Switch
  none,          // the board never drops or refills
  autoUnlock,    // no switch: every clear pass that finds something drops, refills and re-checks by itself
};

// A round button where the Unlock Switch stands, on boards without one.
struct BoardButton {
  std::string id;
  std::string imageKey;  // the theme's picture; imageKey + "_over" when pressed
  std::string label;
  std::function<void(BoardGame& game)> action;
};

std::vector<Kind> classicRefillKinds();

// The drop and the refill, with the pace of the board's animations and delayed steps.
struct DropPart {
  DropRule rule = DropRule::unlockSwitch;
  int rest = 5000;  // ms the Unlock Switch rests after a press
  int pointsPerPiece = 50;
  std::vector<Kind> refillKinds = classicRefillKinds();
  // What a refill draws from while the Bonus Stage is announced; empty: the refill kinds.
  std::vector<Kind> closingRefillKinds;
  // Every drop during play sounds the switch's drop, on boards without a switch too.
  bool dropSoundWithoutSwitch = false;
  std::optional<Kind> bombKind = Kind("16");  // none: the mode has no bomb
  int maxBombsPerRefill = 1;
  Kind bombFallbackKind = "4";  // what a drawn bomb becomes when no bomb may be placed
  std::optional<BoardButton> boardButton;  // where the switch stands on boards without one
  AnimTimings timings = kNormalTimings;
  int pointsPerEmptyCell = 0;  // paid for every cell that is empty when the board drops
  float restingAlpha = 0.4f;   // the switch's look while it rests
  // After its rest the switch fades back in; else it stands at once, fully opaque.
  bool switchFadesBack = true;
  // The status line of a drop's payout; an empty text leaves the status line as it stands.
  std::function<std::string(std::int64_t points)> payoutText = gravityBonusText;
};

// How a game ends.
enum class GameEnding {
  timed,         // the clock runs out, the Bonus Stage, the summary
  timedNoBonus,  // the clock runs out and the summary follows at once
  finishButton,  // no clock: the pause menu's "Finish" ends the game and the summary follows
};

struct BonusStageSettings {
  bool enabled = true;
  int drops = 5;  // most drops of the Bonus Stage
  int pointsPerPiece = 50;
  AnimTimings timings = kBonusStageTimings;
  // From the end of play to the announcement; "Time's Up" shows meanwhile unless the game was ended
  // by the player (finished, not timed out).
  int announceDelayMs = 2500;
  bool timesUpText = true;
  // A stage cut short by a drop that clears nothing shows its "X" until the summary; else the
  // counter simply goes.
  bool markCutShort = true;
};

// The clock and the ending; ticks are 200 ms.
struct ClockPart {
  GameEnding ending = GameEnding::timed;  // finishButton with the Bonus Stage enabled: Finish leads into it
  int ticks = 493;
  int lowTimeTick = 459;
  std::optional<int> blinkTick;            // none: the warning blinks from the tick after the low-time sound
  std::optional<int> switchOffTick = 483;  // none: nothing to switch off
  double barStep = 1.61;                   // px the clock bar shrinks a tick
  int startingBonusTicks = 0;              // lengthen the clock from its start, without widening the bar
  // The end of play cuts whatever sounds on the priority channel (a low-time warning, a power-up).
  bool endCutsPrioritySound = false;
  BonusStageSettings bonusStage;
};

// The picture behind the whole board screen; the quick-play picture reaches `overhang` units past
// the screen's left edge, where a board's own fills the screen exactly.
struct Backdrop {
  std::string image = "assets/themes/material/qplay_background.png";
  float overhang = 25;
};

// The pictures of the pieces, and the screen's backdrop.
struct PicturePart {
  Backdrop backdrop;
  // The picture of a kind, with the piece's power-up (empty for none).
  std::function<std::string(std::string_view kind, std::string_view powerup)> imageFor =
      [](std::string_view kind, std::string_view) { return pieceImageFor(kind); };
  // Empty cells show a faint tile behind them (the scene draws them through the board helpers).
  bool emptyCellTiles = true;
  // A drop takes the tiles away as it starts; else they stay until the refill redraws them.
  bool tilesGoWhenDropping = true;
  // A new picture that fades in shows the old one beneath it until it stands; else the old one goes
  // at once.
  bool oldPictureUnderFadeIn = true;
  // The picture that vanishes in an emptied cell's place, by the kind the cell held and the power-up
  // it still shows (none once the power-up fired). Unset: the cell's own picture grows and fades.
  // An empty path: the old picture goes at once.
  std::function<std::string(std::string_view oldKind, std::string_view powerup)> vanishImageFor;
  // Every emptied picture turns as it grows and fades, not only the power-ups' ones.
  bool emptiedPicturesSpin = false;
};

// The scene's own sounds, where a mode keeps quiet or plays them elsewhere.
struct SoundsPart {
  bool countdownBeeps = true;   // the countdown's numbers beep and its end plays the start sound
  bool pauseClicks = true;      // the pause menu clicks as it opens and closes
  bool bonusStageBeeps = true;  // every counted drop of the Bonus Stage beeps
  bool highScoreSound = true;   // the fanfare of the summary
  SoundChannel exitClick = SoundChannel::defaultUserChannel;  // the click of the way out
};

}  // namespace lintrel
