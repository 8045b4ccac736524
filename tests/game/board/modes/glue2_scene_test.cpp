// The second glue board on its own screen: the Colorless names and list, colour vanishing copies, and
// glue that grows also from the cells cleared circles left.
#include "game/libraries/virariviui/text_helpers.hpp"
#include "powerup_boards_support.hpp"

namespace powerupboards {
namespace {

class Glue2SceneTest : public ::testing::Test {
 protected:
  PowerupBoardDevice device;
  std::vector<lintrel::PieceRef>& borderGlue() { return device.game().hooks().borderGlue(); }
  std::vector<std::string> rows() { return lintrel::layoutRows(device.game().grid()); }
};

TEST_F(Glue2SceneTest, AWholeGameCarriesColorlessNamesAndLandsInItsListShowingNoPowerup) {
  device.putOnDisk("scores.json", {{"scores", nlohmann::json::array({scoreEntry(70)})},
                                   {"scorescolorless", nlohmann::json::array({scoreEntry(50)})}});
  std::int64_t t0 = device.open("playglue2");
  ASSERT_NE(device.board(), nullptr);
  for (const char* text : {"Challenge Mode: Colorless", "Same rules as Career mode.", "Top: 50"})
    EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(device.lib().soloPlay.qdwSoloPlayInProgress);
  device.runUntil(t0 + 7200);
  device.playToSummary();
  ASSERT_TRUE(device.board()->summary().shown());
  EXPECT_TRUE(device.powerupsSeen.empty());
  EXPECT_EQ(testing_support::findText(device.board()->view(), "Continue")->fontSize(), 45);
  EXPECT_TRUE(device.picturesSeen.count("assets/game/piece_glue.png"));
  for (const std::string& path : device.picturesSeen) EXPECT_EQ(path.find("_bw"), std::string::npos) << path;
  const std::int64_t score = device.game().score();
  nlohmann::json scores = device.onDisk("scores.json");
  EXPECT_EQ(scores["scorescolorless"], nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, scoreEntry(50)}));
  EXPECT_EQ(scores["scores"], nlohmann::json::array({scoreEntry(70)}));
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Quick Play Colorless"});
}

TEST_F(Glue2SceneTest, ClearedCellsVanishInColourTurnToGlueAndJoinTheSpreadList) {
  std::int64_t t0 = device.open("playglue2");
  ASSERT_TRUE(device.game().loadLayout(kOneMove));
  device.runUntil(t0 + 7200);
  EXPECT_TRUE(borderGlue().empty());
  device.swipe(3, 0, -60, 0);
  device.wait(100);
  // The vanishing copies, in colour, beside the three "1"s left on the board.
  EXPECT_EQ(device.pictures("assets/game/piece_1.png"), 3 + 3);
  EXPECT_EQ(device.pictures("assets/game/piece_1_bw.png"), 0);
  device.wait(1000);
  EXPECT_EQ(rows()[0], "glue glue glue 2 3");
  // Every re-imaging schedules a conversion of each cell then empty: each one adds its entry.
  EXPECT_GE(borderGlue().size(), 3u);
  for (const lintrel::PieceRef& entry : borderGlue()) {
    EXPECT_EQ(entry->yPosition, 0);
    EXPECT_LE(entry->xPosition, 2);
  }
}

TEST_F(Glue2SceneTest, TheSeedGluesACornerWithoutEmptyingItFirst) {
  std::int64_t t0 = device.open("playglue2");
  ASSERT_TRUE(device.game().loadLayout(kOneMove));
  device.runUntil(t0 + 7200);
  const int reimagesBefore = device.pictures("assets/game/piece_empty.png");
  device.wait(5100);  // the seed, 5 s after the board shows
  int glued = 0;
  for (const std::string& row : rows()) glued += static_cast<int>(row.find("glue") != std::string::npos);
  EXPECT_EQ(glued, 1);
  ASSERT_EQ(borderGlue().size(), 1u);  // the seed's own cell
  EXPECT_EQ(borderGlue()[0]->pieceType, "glue");
  EXPECT_EQ(device.pictures("assets/game/piece_empty.png"), reimagesBefore);  // never emptied on the way
}

}  // namespace
}  // namespace powerupboards
