/*
 * Turns the board mode table into the tile list once, on the first call, and answers the page
 * queries from it. The tiles hold bare character pointers, so the texts made for them live beside
 * them in one static table. The pointers modesOnPage hands out stay valid for the same reason.
 */
#include "game/board/challenge_mode_tiles.hpp"

#include <deque>

#include "game/board/board_modes.hpp"
#include "game/board/mode_names.hpp"

namespace lintrel {

namespace {

// The texts the tiles point into, made once and kept for the life of the program.
struct TileTable {
  std::deque<std::string> texts;  // a deque keeps each text in place as more are added
  std::vector<ChallengeMode> modes;

  const char* keep(std::string text) { return texts.emplace_back(std::move(text)).c_str(); }
};

TileTable makeTiles() {
  TileTable table;
  for (const BoardModeRow& row : boardModes()) {
    if (!row.tile) continue;
    const PlayMode mode = row.make();
    // Counts the tiles made so far, not the table's rows, so a mode without a tile leaves no gap.
    // Number kTilesPerPage + 1 gives page 2, slot 1.
    const int number = static_cast<int>(table.modes.size()) + 1;
    ChallengeMode tile{};
    tile.number = number;
    tile.page = (number - 1) / kTilesPerPage + 1;
    tile.slot = (number - 1) % kTilesPerPage + 1;
    tile.label = table.keep(modeName(mode) + (row.tile->difficult ? "*" : ""));
    tile.picture = table.keep("quick_play_" + mode.shareKey + ".png");
    // mode lasts for one turn of the loop, so its keys are copied into the table.
    tile.sceneKey = table.keep(mode.sceneKey);
    tile.shareKey = table.keep(mode.shareKey);
    tile.infoTitle = row.tile->infoTitle;
    tile.infoText = row.tile->infoText;
    table.modes.push_back(tile);
  }
  return table;
}

}  // namespace

const std::vector<ChallengeMode>& challengeModes() {
  static const TileTable table = makeTiles();
  return table.modes;
}

std::vector<const ChallengeMode*> modesOnPage(int page) {
  std::vector<const ChallengeMode*> out;
  for (const ChallengeMode& m : challengeModes())
    if (m.page == page) out.push_back(&m);
  return out;
}

std::vector<std::string> boardScenesOfPage(int page) {
  std::vector<std::string> keys;
  for (const ChallengeMode* m : modesOnPage(page)) keys.emplace_back(m->sceneKey);
  return keys;
}

}  // namespace lintrel
