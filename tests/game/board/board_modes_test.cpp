// The board table: every board it names registers its scene, every Challenge Mode tile opens the
// board of its own mode, and each mode's keys read exactly as stored score lists and analytics know
// them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/board/board_modes.hpp"
#include "game/board/challenge_mode_tiles.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "support/headless_device.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

// Keeps one table of expected keys, titles and tile labels, and holds the game's board list, tiles
// and scene registration against it. The first test looks rows up by scene key, so row order does
// not matter there, while the tile test walks the table in step with the tile list and depends on
// it. Scene keys are unique in the table, but score and share keys are not: playglue has the same
// ones as play. The last test leaves the table aside and opens each tile on a device.
struct ModeKeys {
  const char* sceneKey;
  const char* scoreKey;
  const char* shareKey;
  const char* analyticsEvent;
  const char* title;
  const char* tileLabel;  // null: no tile opens the board
};

// Tiles first, in their order on the pages; then the boards no tile opens.
const ModeKeys kExpected[] = {
    {"playpatternsendless", "scorespatterns", "patterns", "Quick Play Patterns", "Challenge Mode: Patterns", "Patterns*"},
    {"playsuperg", "scoressuperg", "superg", "Quick Play SuperG", "Challenge Mode: Super-G", "Super-G"},
    {"playcrazyg", "scorescrazyg", "crazyg", "Quick Play CrazyG", "Challenge Mode: Crazy-G", "Crazy-G*"},
    {"play", "scores", "classic", "Quick Play Classic", "Challenge Mode: Classic", "Classic"},
    {"playspeedrun", "scoresspeedrun", "speedrun", "Quick Play Speed Run", "Challenge Mode: Speed Run", "Speed Run"},
    {"playendless", "scoresendless", "endless", "Quick Play Endless", "Challenge Mode: Endless", "Endless"},
    {"playexpert", "scoresexpert", "expert", "Quick Play Expert", "Challenge Mode: Expert", "Expert*"},
    {"playflux", "scoresflux", "flux", "Quick Play Flux", "Challenge Mode: Flux", "Flux"},
    {"playmorph", "scoresmorph", "morph", "Quick Play Morph", "Challenge Mode: Morph", "Morph"},
    {"playcolorless", "scorescolorless", "colorless", "Quick Play Colorless", "Challenge Mode: Colorless", "Colorless*"},
    {"playblocks", "scoresblocks", "blocks", "Quick Play Blocks", "Challenge Mode: Blocks", "Blocks"},
    {"playrowlumns", "scoresrowlumns", "rowlumns", "Quick Play Rowlumns", "Challenge Mode: Rowlumns", "Rowlumns"},
    {"playturbo6", "scoresturbo6", "turbo6", "Quick Play Turbo-6", "Challenge Mode: Turbo-6", "Turbo-6"},
    {"playturbo14", "scoresturbo14", "turbo14", "Quick Play Turbo-14", "Challenge Mode: Turbo-14", "Turbo-14*"},
    {"playpatterns", "scorespatterns", "patterns", "Quick Play Patterns", "Challenge Mode: Patterns", nullptr},
    {"playrowlumns2", "scoresrowlumns", "rowlumns", "Quick Play Rowlumns", "Challenge Mode: Rowlumns", nullptr},
    {"playglue", "scores", "classic", "Quick Play Classic", "Challenge Mode: Classic", nullptr},
    {"playglue2", "scorescolorless", "colorless", "Quick Play Colorless", "Challenge Mode: Colorless", nullptr},
    {"playunlocked", "scoresunlocked", "unlocked", "Quick Play Unlocked", "Challenge Mode: Unlocked", nullptr},
};

// Building the argument as a std::string makes == compare characters rather than the addresses of
// two literals. A key the table lacks gives null, which the caller has to check before reading the
// row.
const ModeKeys* expectedFor(const std::string& sceneKey) {
  for (const ModeKeys& k : kExpected)
    if (sceneKey == k.sceneKey) return &k;
  return nullptr;
}

TEST(BoardModes, EveryBoardKeepsTheKeysAndNamesItHad) {
  std::set<std::string> seen;
  for (const lintrel::BoardModeRow& row : lintrel::boardModes()) {
    const lintrel::PlayMode mode = row.make();
    SCOPED_TRACE(mode.sceneKey);
    // The insert reports false for a scene key already seen, so the set ends up counting distinct
    // boards.
    EXPECT_TRUE(seen.insert(mode.sceneKey).second) << "two rows make the same board";
    const ModeKeys* expected = expectedFor(mode.sceneKey);
    ASSERT_NE(expected, nullptr) << "a board nobody expects";
    EXPECT_EQ(mode.scoreKey, expected->scoreKey);
    EXPECT_EQ(mode.shareKey, expected->shareKey);
    EXPECT_EQ(mode.analyticsEvent, expected->analyticsEvent);
    EXPECT_EQ(mode.title, expected->title);
    EXPECT_EQ(row.tile.has_value(), expected->tileLabel != nullptr);
  }
  // Each board was found in the table and repeats add nothing to the set, so equal sizes mean that
  // no expected row lacks its board.
  EXPECT_EQ(seen.size(), std::size(kExpected));
}

TEST(BoardModes, TilesTakeTheirLabelPictureSceneAndListsFromTheirModes) {
  const auto& tiles = lintrel::challengeModes();
  std::size_t i = 0;
  for (const ModeKeys& expected : kExpected) {
    // Rows without a label are passed over without advancing i, so playpatterns and the rows after
    // it use up no tile.
    if (!expected.tileLabel) continue;
    // Stops before indexing past the end when there are fewer tiles than labelled rows; the check
    // after the loop catches surplus tiles.
    ASSERT_LT(i, tiles.size());
    const lintrel::ChallengeMode& tile = tiles[i++];
    SCOPED_TRACE(expected.sceneKey);
    EXPECT_STREQ(tile.label, expected.tileLabel);
    EXPECT_STREQ(tile.sceneKey, expected.sceneKey);
    EXPECT_STREQ(tile.shareKey, expected.shareKey);
    EXPECT_EQ(tile.scoreKey(), expected.scoreKey);
    // The picture follows the share key, not the scene key: playpatternsendless expects
    // quick_play_patterns.png.
    EXPECT_EQ(tile.picturePath(), std::string("assets/themes/material/quick_play_") + expected.shareKey + ".png");
  }
  EXPECT_EQ(i, tiles.size());
}

TEST(BoardModes, RegisteringTheBoardsRegistersEveryRowAndTheCareerBoard) {
  testing_support::HeadlessDevice device;
  lintrel::registerBoardScenes(device.app());
  for (const ModeKeys& expected : kExpected) EXPECT_TRUE(device.scenes().isRegistered(expected.sceneKey)) << expected.sceneKey;
  EXPECT_TRUE(device.scenes().isRegistered(lintrel::scenes::careerBoard));

  // A second device is needed because the first has every board registered and could not show that
  // only playblocks was added.
  testing_support::HeadlessDevice other;
  EXPECT_TRUE(lintrel::registerBoardSceneOf(other.app(), "playblocks"));
  EXPECT_TRUE(other.scenes().isRegistered("playblocks"));
  EXPECT_FALSE(other.scenes().isRegistered("play"));
  EXPECT_FALSE(lintrel::registerBoardSceneOf(other.app(), "playnothing"));
  EXPECT_FALSE(other.scenes().isRegistered("playnothing"));
}

TEST(BoardModes, EveryTileOpensTheBoardOfItsOwnMode) {
  modestest::ModesDevice device;
  for (const lintrel::ChallengeMode& tile : lintrel::challengeModes()) {
    SCOPED_TRACE(tile.label);
    // The previous tile left its board on screen, so each pass has to return to the page that
    // holds the next tile.
    device.show(tile.page == 1 ? "modes" : "modes2");
    device.touch(modestest::buttonOf(*device.scenes().current(), std::string("tile ") + tile.sceneKey));
    ASSERT_TRUE(device.watchChange(tile.sceneKey).arrived);
    auto* board = dynamic_cast<lintrel::PlayScene*>(device.scenes().current());
    ASSERT_NE(board, nullptr) << "the tile opened no board";
    // Arriving proves only the name the scene was registered under; the mode's own keys show which
    // board was built behind it.
    EXPECT_EQ(board->mode().sceneKey, tile.sceneKey);
    EXPECT_EQ(board->mode().shareKey, tile.shareKey);
  }
}

}  // namespace
