#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/anim_timings.hpp"
#include "game/board/board_rules.hpp"
#include "game/board/bonus_tiers.hpp"
#include "game/board/grid_defs.hpp"

namespace lintrel {

class BoardGame;

// How the board drops and refills.
enum class DropRule {
  unlockSwitch,  // the player presses the Unlock Switch
  none,          // the board never drops or refills
};

// How a game ends.
enum class GameEnding {
  timed,          // the clock runs out, the Bonus Stage, the summary
  timedNoBonus,   // the clock runs out and the summary follows at once
  finishButton,   // no clock: the pause menu's "Finish" ends the game and the summary follows
};

// A round button where the Unlock Switch stands, on boards without one.
struct BoardButton {
  std::string id;
  std::string imageKey;  // the theme's picture; imageKey + "_over" when pressed
  std::string label;
  std::function<void(BoardGame& game)> action;
};

struct BonusStageSettings {
  bool enabled = true;
  int drops = 5;  // most drops of the Bonus Stage
};

// Where Continue and the summary's countdown lead: the mode page, or the intermission by its rule.
struct ExitScenes {
  std::string scene = "modes";
  std::string intermission = "qplayinterstitial";
};

// What one mode gives the board engine: its settings, and the few rules in which it differs.
struct PlayMode {
  std::string sceneKey;
  std::string title;
  std::string ruleLine;
  GridDefs geometry;
  std::vector<Kind> dealKinds;    // every entry equally likely
  std::vector<Kind> redrawKinds;  // the deal's first pass and a refill's redraw; duplicates weigh
  std::vector<Kind> fixKinds;     // the deal's second pass
  std::vector<Kind> refillKinds;
  std::optional<Kind> bombKind;  // none: the mode has no bomb
  int maxBombsPerRefill = 1;
  Kind bombFallbackKind;  // what a drawn bomb becomes when no bomb may be placed
  std::vector<Kind> immovableKinds;
  MoveRule moveRule;
  ClearRule clearRule;
  DropRule dropRule = DropRule::unlockSwitch;
  int dropRest = 5000;  // ms the Unlock Switch rests after a press
  int pointsPerPiece = 200;
  int dropPointsPerPiece = 50;
  int bonusStagePointsPerPiece = 50;
  BonusTiers bonusTiers;
  int clockTicks = 493;
  int lowTimeTick = 459;
  std::optional<int> blinkTick;            // none: the warning blinks from the tick after the low-time sound
  std::optional<int> switchOffTick = 483;  // none: nothing to switch off
  double barStep = 1.61;                   // px the clock bar shrinks a tick
  AnimTimings timings = kNormalTimings;
  AnimTimings bonusTimings = kBonusStageTimings;
  BonusStageSettings bonusStage;
  GameEnding ending = GameEnding::timed;
  ExitScenes exitScene;
  std::string scoreKey;
  std::string shareKey;
  std::string analyticsEvent;

  // Rule hooks. Each is set by the mode's settings (Classic's by classicPlayMode).
  RedrawRule redrawRule;  // checkPieceType's check
  // The picture of a kind, with the piece's power-up (empty for none).
  std::function<std::string(std::string_view kind, std::string_view powerup)> imageFor;
  // Runs after every re-imaging of a cell (the glue boards turn empty cells to glue here).
  std::function<void(BoardGame& game, GridPiece& piece)> afterReimage;
  // Runs at the end of every refill with the pieces it re-imaged (power-up boards place theirs).
  std::function<void(BoardGame& game, const std::vector<PieceRef>& refilled)> afterRefill;
  // Runs after every showing of a board (the glue boards start their seed delay here).
  std::function<void(BoardGame& game)> afterShowGrid;
  // Runs when a started game pauses (true) or resumes (false), so the mode's own timers stand still too.
  std::function<void(BoardGame& game, bool paused)> onPauseChange;
  // Every clear pass that clears nothing plays the move sound, drops' passes included.
  bool movePieceSoundAfterEveryPass = false;
  // Kinds whose pictures take no touches, besides "empty".
  std::vector<Kind> untouchableKinds;
  // The deal's second redraw pass with the fix list.
  bool fixPass = true;
  // Runs on the dealt kinds after the redraw passes, before the pictures are made.
  std::function<void(BoardGame& game)> afterDealPass;
  // Runs after every player's swap that took place, with the moved piece and the one it traded with.
  std::function<void(BoardGame& game, GridPiece& moved, GridPiece& target)> afterSwap;
  // Runs after every clear pass of a player's move, with the number of pieces it cleared.
  std::function<void(BoardGame& game, int cleared)> afterPlayerClear;
  // Where the Unlock Switch stands on boards without one; none: nothing.
  std::optional<BoardButton> boardButton;
  std::string pauseLabel = "Pause";
  // Empty cells show a faint tile behind them (the scene draws them through the board helpers).
  bool emptyCellTiles = true;

  bool isImmovable(std::string_view kind) const;
  bool takesTouches(std::string_view kind) const;
  bool hasClock() const { return ending != GameEnding::finishButton; }
  bool hasUnlockSwitch() const { return dropRule == DropRule::unlockSwitch; }
};

PlayMode classicPlayMode();

}  // namespace lintrel
