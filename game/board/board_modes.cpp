/*
 * Holds the table of board scenes and registers them with the app. Each row carries a function
 * that builds its mode, so the table itself holds no finished modes. Registering everything walks
 * the whole table, while registering by key builds modes row by row until one has the wanted key.
 * The career board stands outside the table and is handled separately on both paths, because its
 * maker needs the app.
 */
#include "game/board/board_modes.hpp"

#include "game/board/career/career_mode.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/board/modes/auto_unlock.hpp"
#include "game/board/modes/blocks.hpp"
#include "game/board/modes/colorless.hpp"
#include "game/board/modes/endless.hpp"
#include "game/board/modes/expert.hpp"
#include "game/board/modes/flux_morph.hpp"
#include "game/board/modes/glue.hpp"
#include "game/board/modes/glue2.hpp"
#include "game/board/modes/patterns.hpp"
#include "game/board/modes/rowlumns.hpp"
#include "game/board/modes/speedrun.hpp"
#include "game/board/modes/unlocked.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Row order matters: the fourteen rows with tiles fill nine slots on the first page,
// patterns to morph, and five on the second, from colorless on. A new row with a tile shifts the
// tiles after it, while a row without one takes no slot. The rowlumns makers are wrapped in
// lambdas because that function takes an argument, and make must be callable with none.
const std::vector<BoardModeRow>& boardModes() {
  static const std::vector<BoardModeRow> table{
      // The Challenge Mode pages, in the order of their tiles.
      {patternsEndlessPlayMode,
       ModeTile{true, "Patterns Mode",
                "Random empty spaces appear on the board and form a pattern. To clear the pattern, fill the empty "
                "spaces with the same color circles."}},
      {superGPlayMode,
       ModeTile{false, "Super-G Mode",
                "Play with six different colored circles in Auto-Unlock mode. Auto-Unlock removes the Unlock Switch "
                "and unlocks the board after any circle is cleared."}},
      {crazyGPlayMode,
       ModeTile{true, "Crazy-G",
                "Crazy-G mode permanently unlocks all spaces and adds more time, new colored Circles for a total of "
                "14 colors. It's like Super-G, but... even harder!"}},
      {classicPlayMode,
       ModeTile{false, "Classic Mode", "The very first Challenge Mode. Same rules as Career mode without Power-Ups."}},
      {speedRunPlayMode,
       ModeTile{false, "Speed Run",
                "Speed Run slams the turbo button and gives you 30 seconds to score as many points as possible. Speed "
                "Run is the most competitive Challenge Mode."}},
      {endlessPlayMode,
       ModeTile{false, "Endless Mode",
                "The game timer is removed and the game ends whenever you choose. Same rules and Power-Ups as Career "
                "mode."}},
      {expertPlayMode,
       ModeTile{true, "Expert",
                "Expert mode replaces white Circles with immovable Circles. The Unlock Switch is enabled."}},
      {fluxPlayMode,
       ModeTile{false, "Flux",
                "Random circles in Flux Mode only appear on the game board for five seconds. Flux Mode uses the same "
                "Power-Ups as Career Mode."}},
      {morphPlayMode,
       ModeTile{false, "Morph Mode",
                "In Morph Mode, circles randomly change colors throughout the game. Same rules as Career mode, but "
                "without Power-Ups."}},
      {colorlessPlayMode,
       ModeTile{true, "Colorless",
                "Colorless mode switches to circles to black and white with the same rules as Career Mode."}},
      {blocksPlayMode,
       ModeTile{false, "Blocks",
                "In Blocks mode, Circles are cleared by creating 2 by 2 blocks of the same color. No Power-Ups and the "
                "unlock switch is enabled."}},
      {[] { return rowlumnsPlayMode(); },
       ModeTile{false, "Rowlumns Mode",
                "Connect an entire row or column with the same color to eliminate Circles with Auto-Unlock enabled."}},
      {turbo6PlayMode,
       ModeTile{false, "Turbo-6 Mode",
                "Super-G Mode with the permanent turbo power-up. Six different color circles to match with Auto-Unlock "
                "enabled."}},
      {turbo14PlayMode,
       ModeTile{true, "Turbo-14",
                "Permanently unlocks all spaces, enables turbo mode, and adds more time. New colored Circles for a "
                "total of 14 colors."}},
      // Boards no tile opens: a pause menu's Restart enters them, or nothing in the shipped game does.
      {patternsTimedPlayMode, std::nullopt},
      {[] { return rowlumnsPlayMode("playrowlumns2"); }, std::nullopt},
      {gluePlayMode, std::nullopt},
      {glueOnColorlessPlayMode, std::nullopt},
      {unlockedPlayMode, std::nullopt},
  };
  return table;
}

namespace {

// Hands over a function instead of a finished mode, unlike the table's boards, so the scene key
// has to be given beside it.
void registerCareerBoard(eng::App& app) {
  registerBoardScene(app, scenes::careerBoard, [](eng::App& a) { return careerPlayMode(a); });
}

}  // namespace

// Each table mode is built here, at registration. A board added to the table needs no further
// change here.
void registerBoardScenes(eng::App& app) {
  for (const BoardModeRow& row : boardModes()) registerBoardScene(app, row.make());
  registerCareerBoard(app);
}

bool registerBoardSceneOf(eng::App& app, std::string_view sceneKey) {
  // Tested first because the table has no career row; the search below would end in false for this
  // key.
  if (sceneKey == scenes::careerBoard) {
    registerCareerBoard(app);
    return true;
  }
  for (const BoardModeRow& row : boardModes()) {
    // The key is known only from the mode itself, so the rows before the match are built too and
    // then discarded. A maker should therefore do nothing but build its mode.
    PlayMode mode = row.make();
    if (mode.sceneKey != sceneKey) continue;
    // The mode is moved away, so it must not be read after this call; the return ends the search
    // at the first row with this key.
    registerBoardScene(app, std::move(mode));
    return true;
  }
  return false;
}

}  // namespace lintrel
