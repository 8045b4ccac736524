// The Colorless board on its own screen: its power-up circles fire through the effects library, the
// Unlock Switch rests 3 s, and nothing of one game reaches the next.
#include "powerup_boards_support.hpp"

namespace powerupboards {
namespace {

class ColorlessSceneTest : public ::testing::Test {
 protected:
  PowerupBoardDevice device;

  void openOnBoard(const std::vector<std::string>& rows) {
    device.openAndPlay("playcolorless");
    ASSERT_TRUE(device.game().loadLayout(rows));
    device.game().showGrid();
  }
};

TEST_F(ColorlessSceneTest, AFiredScissorsCutsItsRowAndColumnAtTwoHundredACircle) {
  openOnBoard(kOneMove);
  lintrel::BoardGame& game = device.game();
  device.at(0, 0).powerupType = "scissors";
  game.setNewImageForPiece(&device.at(0, 0), "assets/game/piece_1_bw_scissors.png", "1", "none");
  const std::int64_t before = game.score();
  device.swipe(3, 0, -60, 0);
  device.wait(100);
  EXPECT_EQ(game.score(), before + 600);  // the line of three, the power-up circle one of them
  EXPECT_EQ(device.sounds("powerupScissorsSound"), 1);
  // The fired circle vanishes plain, in black and white, with the two others of its line (beside the
  // three "1"s left on the board), while its cell already shows empty.
  EXPECT_EQ(device.pictures("assets/game/piece_1_bw.png"), 3 + 3);
  EXPECT_EQ(device.pictures("assets/game/piece_1_bw_scissors.png"), 0);
  EXPECT_TRUE(device.at(0, 0).powerupType.empty());

  device.wait(1300);
  // East (3, 0) and (4, 0), south the four circles of column 0; the line's own cells were empty.
  EXPECT_EQ(device.emptyCells(), 9);
  EXPECT_EQ(device.game().score(), before + 600 + 6 * 200);
  EXPECT_EQ(device.game().bonusTicksPending(), 0);
  EXPECT_EQ(device.sounds("powerupFanSound"), 0);
}

TEST_F(ColorlessSceneTest, TheFirstRefillPlacesABlackAndWhitePowerupAndTheSwitchRestsThreeSeconds) {
  openOnBoard(kOneMove);
  device.swipe(3, 0, -60, 0);
  device.wait(600);
  device.pressUnlock();
  EXPECT_FALSE(device.game().unlockEnabled());
  device.wait(800);
  std::vector<GridPiece*> placed = device.powerups();
  ASSERT_EQ(placed.size(), 1u);
  const GridPiece& p = *placed[0];
  EXPECT_TRUE(p.powerupType == "scissors" || p.powerupType == "fan") << p.powerupType;
  EXPECT_EQ(p.imagePath, "assets/game/piece_" + p.pieceType + "_bw_" + p.powerupType + ".png");
  EXPECT_LE(p.yPosition, 2);  // one of the refilled cells, which the drop left at the top
  device.wait(2100);
  EXPECT_FALSE(device.game().unlockEnabled());
  device.wait(200);
  EXPECT_TRUE(device.game().unlockEnabled());  // 3000 ms after the press
}

// The board helpers' slots act for the game that wrote them only: a restart right after a power-up
// fired leaves the new board as it was dealt.
TEST_F(ColorlessSceneTest, ARestartWithinASecondOfAFiredPowerupLeavesTheNewGameUntouched) {
  for (const char* powerup : {"scissors", "fan"}) {
    SCOPED_TRACE(powerup);
    openOnBoard(kOneMove);
    device.at(0, 0).powerupType = powerup;
    device.swipe(3, 0, -60, 0);
    device.wait(100);
    device.tapCentre(device.board()->hud().pauseButton());
    device.tapText("Restart");
    device.wait(300);
    ASSERT_EQ(device.app().scenes().currentKey(), "playcolorless");
    device.runUntil(device.now() + 7200);
    const std::string dealt = device.game().printGrid();
    const std::int64_t score = device.game().score();
    device.wait(3000);
    EXPECT_EQ(device.game().printGrid(), dealt);
    EXPECT_EQ(device.game().score(), score);
    EXPECT_EQ(device.game().timings(), lintrel::kNormalTimings);
  }
  const auto events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Quick Play Colorless"), 4);
}

TEST_F(ColorlessSceneTest, APowerupEmptiedInTheBonusStageFiresNothingAndVanishesWithIt) {
  openOnBoard(kOneMove);
  device.runUntil(device.now() + 493 * 200 + 2700);  // past time-up, into the stage
  ASSERT_NE(device.game().stageState(), lintrel::StageState::notstarted);
  device.at(4, 4).powerupType = "scissors";
  const std::int64_t before = device.game().score();
  device.game().removePieceAt(4, 4, true);
  EXPECT_EQ(device.pictures("assets/game/piece_3_bw_scissors.png"), 1);  // its vanishing copy
  device.wait(1250);  // a cut would have arrived, and the stage's first drop not yet cleared
  EXPECT_EQ(device.sounds("powerupScissorsSound"), 0);
  EXPECT_EQ(device.game().score(), before);
}

TEST_F(ColorlessSceneTest, AMatchFoundDuringAGameNeitherPausesNorEndsIt) {
  auto& solo = device.lib().soloPlay;
  solo.qdwSoloPlayPause.listen(eng::kAppOwner, nullptr);  // no board has listened yet
  device.openAndPlay("playcolorless");
  EXPECT_FALSE(solo.qdwSoloPlayInProgress);
  EXPECT_FALSE(solo.qdwSoloPlayPause);
  EXPECT_FALSE(solo.qdwSoloPlayQuit);
}

}  // namespace
}  // namespace powerupboards
