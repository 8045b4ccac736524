/*
 * Checks how a bomb, kind "16", burns down and bursts on the classic board. The tests lay one into
 * a board through the fixture, step the engine clock, and compare the grid, the score and the
 * recorded reports. The fuse is lit as the game starts, swells at 1500 ms and bursts at 1700 ms,
 * unless the game ends first.
 */
#include "board_test_support.hpp"

namespace boardtest {
namespace {

class BombTest : public BoardTest {};

TEST_F(BombTest, ABombBurstsItsCellAndNeighboursAfterItsFuse) {
  auto rows = kQuietBoard;
  rows[0] = "16 6 7 8 9";
  play(rows);
  EXPECT_EQ(seen.timeOf("bombArmed"), 0);
  runUntilBefore(1500);
  EXPECT_EQ(kind(0, 0), "16");
  runUntil(1500);
  EXPECT_EQ(seen.timeOf("bombSwelling"), 1500);
  runUntil(1700);
  EXPECT_EQ(seen.timeOf("bombBurst"), 1700);
  EXPECT_EQ(board()[0], ". . 7 8 9");
  EXPECT_EQ(board()[1], ". . 12 13 14");
  EXPECT_EQ(game->score(), 600);  // three neighbours; the bomb's own cell pays nothing
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Bomb Bonus!"});
  EXPECT_TRUE(seen.heard(BoardSound::bombSound));
  EXPECT_TRUE(seen.floats.empty());
  EXPECT_EQ(game->bonusTicksPending(), 0);
}

TEST_F(BombTest, ABombAmongEmptiedCellsPaysNothingButSaysSo) {
  play({". . . 8 9", ". 16 . 13 14", ". . . 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  app.advanceMs(1700);
  EXPECT_EQ(kind(1, 1), "empty");
  EXPECT_EQ(game->score(), 0);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Bomb Bonus!"});
  EXPECT_EQ(seen.scores, std::vector<std::int64_t>{0});
}

// The swap at 500 ms puts the bomb at (1, 2), but the burst stays centred on (2, 2), where the
// eight cells around it pay 1600.
TEST_F(BombTest, TheBurstBelongsToTheCellNotToTheBomb) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 16 9 5";
  play(rows);
  app.advanceMs(500);
  swipe(1, 2, 40, 0);  // the circle takes the bomb's cell, the bomb moves west
  EXPECT_EQ(kind(2, 2), "1");
  app.advanceMs(1200);
  EXPECT_EQ(kind(2, 2), "empty");
  EXPECT_EQ(kind(1, 2), "empty");  // the bomb itself, now a neighbour, for 200
  EXPECT_EQ(game->score(), 8 * 200);
}

TEST_F(BombTest, ABombBurstsThroughAPause) {
  auto rows = kQuietBoard;
  rows[4] = "7 8 9 5 16";
  play(rows);
  game->pause();
  app.advanceMs(1700);
  EXPECT_EQ(kind(4, 4), "empty");
  EXPECT_EQ(game->score(), 600);
}

TEST_F(BombTest, ABombOfAnEndedGameNeverBursts) {
  auto rows = kQuietBoard;
  rows[0] = "16 6 7 8 9";
  play(rows);
  app.advanceMs(1000);
  game->end();
  // Taken after end(), since ending may itself be reported; from here on the log must not grow.
  std::size_t reported = seen.log.size();
  app.advanceMs(5000);
  EXPECT_EQ(seen.log.size(), reported);
  EXPECT_EQ(kind(0, 0), "16");
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
}

}  // namespace
}  // namespace boardtest
