#pragma once
#include <string>
#include <string_view>

#include "game/board/board_extra.hpp"
#include "game/board/grid_defs.hpp"
#include "game/board/mode_parts.hpp"
#include "game/board/scene_extra.hpp"

namespace lintrel {

// Where Continue and the summary's countdown lead: the mode page, or the intermission by its rule.
// The pause menu's Restart and "Main Menu" leave a game unfinished: empty, Restart plays the board
// again and "Main Menu" leaves as Continue does; else each leads to its scene.
struct ExitScenes {
  std::string scene = "modes";
  std::string intermission = "qplayinterstitial";
  std::string restart;
  std::string restartLabel = "Restart";
  std::string mainMenu;
};

// One board mode as the board engine reads it: its names, its board, and one part for each role in
// which modes differ. A default PlayMode is Classic; a mode is Classic with the parts it changes
// (README.md in this folder says which part a new board writes).
struct PlayMode {
  // --- Names
  std::string sceneKey = "play";
  std::string title = "Challenge Mode: Classic";
  std::string ruleLine = "Match 3 or more.";
  std::string scoreKey = "scores";  // the top-ten list in scores.json
  std::string shareKey = "classic";
  std::string analyticsEvent = "Quick Play Classic";
  std::string pauseLabel = "Pause";
  bool scoreWithCommas = true;  // the running score; the "Top:" line always has its commas
  ExitScenes exitScene;
  GridDefs geometry{100, 207, 149, 149, 4, 4};
  bool countsAsQuickPlay = true;  // a finished game counts in quickPlayGames and its push tag
  bool soloPlayHooks = true;      // a match found during the game pauses it, and accepting ends it
  int summaryButtonFontSize = 50;  // the labels of the summary's Share Score and Continue

  // --- Parts
  DealPart deal;
  MovePart moves;
  ClearPart clears;
  DropPart drops;
  ClockPart clock;
  PicturePart pictures;
  SoundsPart sounds;
  ExtrasPart extras;
  SceneExtrasPart sceneExtras;

  bool isImmovable(std::string_view kind) const { return moves.isImmovable(kind); }
  bool takesTouches(std::string_view kind) const { return moves.takesTouches(kind); }
  bool hasClock() const { return clock.ending != GameEnding::finishButton; }
  bool hasUnlockSwitch() const { return drops.rule == DropRule::unlockSwitch; }
};

PlayMode classicPlayMode();

}  // namespace lintrel
