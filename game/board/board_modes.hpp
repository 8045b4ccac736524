#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "game/board/play_mode.hpp"

namespace eng {
class App;
}

namespace lintrel {

// How a mode shows on the Challenge Mode pages. Its label, picture, scene and keys come from the
// mode itself (challenge_mode_tiles.hpp).
struct ModeTile {
  bool difficult;  // the label gets its "*", explained by the pages' legend
  const char* infoTitle;
  const char* infoText;
};

// One board scene: the maker of its mode file and, when the Challenge Mode pages show the mode, its
// tile. The tiles take the pages' slots in the order of the table, nine to a page.
struct BoardModeRow {
  PlayMode (*make)();
  std::optional<ModeTile> tile;
};

// `boardModes`: every board scene but the career board, which is made afresh from the profile for
// each game.
const std::vector<BoardModeRow>& boardModes();

// Registers every board scene: the rows of the table and the career board.
void registerBoardScenes(eng::App& app);
// Registers only the board of one scene key (the career board's too); false for a key without a board.
bool registerBoardSceneOf(eng::App& app, std::string_view sceneKey);

}  // namespace lintrel
