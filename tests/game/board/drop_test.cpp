/*
 * Checks the unlock switch and the drop it starts. One press sets off a chain on the app's clock:
 * circles fall at once, empty cells are refilled after 650 ms, the clear pass runs and pays the
 * gravity bonus at 1200 ms, and the switch comes back at 5000 ms. The tests move that clock by
 * hand and stop just before and exactly at a deadline to pin each step. Later tests cut into the
 * chain with the pause menu, the end of the game or a restart.
 */
#include "board_test_support.hpp"

namespace boardtest {
namespace {

class DropTest : public BoardTest {};

// Column 0 reads, from the top: empty, "2", empty, empty, "1".
const std::vector<std::string> kGappyColumn = {
    ". 6 7 8 9",
    "2 11 12 13 14",
    ". 7 8 9 5",
    ". 12 13 14 10",
    "1 8 9 5 6",
};

TEST_F(DropTest, CirclesFallAtOnceRefillAt650AndClearAt1200) {
  play(kGappyColumn);
  game->pressUnlock();
  std::vector<std::string> fallen = board();
  // The first character of each row string is column 0, the only column with gaps.
  EXPECT_EQ(fallen[0].substr(0, 1), ".");
  EXPECT_EQ(fallen[1].substr(0, 1), ".");
  EXPECT_EQ(fallen[2].substr(0, 1), ".");
  EXPECT_EQ(fallen[3].substr(0, 1), "2");
  EXPECT_EQ(fallen[4].substr(0, 1), "1");
  EXPECT_EQ(seen.swaps, 1);  // the "2" glides two rows; "1" and the full columns stay
  // Stopping just before 650 and then at 650 proves the exact moment; a refill that came early
  // would fail the first check.
  runUntilBefore(650);
  EXPECT_EQ(kind(0, 0), "empty");
  runUntil(650);
  for (int y = 0; y < 3; ++y) EXPECT_NE(kind(0, y), "empty") << y;
  runUntilBefore(1200);
  EXPECT_TRUE(seen.statuses.empty());
  runUntil(1200);
  // The refilled kinds are random, so the expected text is built from the score. The game began at
  // 0, so the score and the bonus are the same number.
  EXPECT_EQ(seen.timeOf("status Gravity Bonus " + std::to_string(game->score()) + "!"), 1200);
  EXPECT_EQ(game->curentDropScore(), 0);
  EXPECT_EQ(game->dropsInProgress(), 0);
}

TEST_F(DropTest, TheSwitchRestsFiveSecondsAndCannotBePressedMeanwhile) {
  play(kQuietBoard);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
  game->pressUnlock();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::resting);
  EXPECT_TRUE(seen.heard(BoardSound::dropSwitchSound));
  // A press during the rest is ignored, so the sound count stays at one.
  game->pressUnlock();
  EXPECT_EQ(seen.heardCount(BoardSound::dropSwitchSound), 1);
  app.advanceMs(1200);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Gravity Bonus 0!"});  // a full board drops all the same
  runUntilBefore(5000);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::resting);
  runUntil(5000);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
  EXPECT_EQ(seen.timeOf("dropSwitchEnableSound"), 5000);
}

TEST_F(DropTest, ADropsPassPaysFiftyACircleAsGravityBonus) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  // Every refilled circle is a "3" that the redraw cannot change: column 0 becomes a line of five.
  mode.drops.refillKinds = {"3"};
  mode.deal.redrawKinds = {"3"};
  play({". 6 7 8 9", ". 11 12 13 14", ". 7 8 9 5", "3 12 13 14 10", "3 8 9 5 6"}, mode);
  game->pressUnlock();
  app.advanceMs(1200);
  // The three refilled cells join the two standing "3" circles, and 5 x 50 = 250.
  EXPECT_EQ(game->score(), 250);  // five circles in column 0
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Gravity Bonus 250!"});
  ASSERT_EQ(seen.floats.size(), 5u);
  EXPECT_EQ(seen.floats[0].points, 50);
  EXPECT_FALSE(seen.heard(BoardSound::movePieceSound));
}

TEST_F(DropTest, ARefillPlacesOneBombAtMostAndArmsIt) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.drops.refillKinds = {"16"};
  mode.deal.redrawKinds = {"5"};
  // Two cells are empty, (0, 0) and (4, 4), and the refill list offers only bombs. The first takes
  // the bomb; the second gets "4", a kind found in neither list, so it comes from the limit of one
  // bomb.
  play({". 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 ."}, mode);
  game->pressUnlock();
  runUntil(650);
  EXPECT_EQ(kind(0, 0), "16");
  EXPECT_EQ(kind(4, 0), "4");  // column 4 fell: its empty cell is now at the top
  std::int64_t armed = seen.timeOf("bombArmed");
  EXPECT_GE(armed, 650);
  EXPECT_LT(armed, 650 + 34);
  // The burst is timed from the recorded arming, which may come up to 33 ms after the refill, and
  // not from 650.
  runUntil(armed + 1700);
  EXPECT_EQ(kind(0, 0), "empty");
  EXPECT_EQ(seen.timeOf("bombBurst"), armed + 1700);
}

TEST_F(DropTest, TheRefillsRedrawAvoidsALineWithItsTwoLeftNeighbours) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.drops.refillKinds = {"2"};
  play({"2 2 . 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, mode, 5);
  game->pressUnlock();
  runUntil(650);
  // A "2" at (2, 0) would complete the row with its two left neighbours, so the redraw must settle
  // on one of the other basic kinds.
  EXPECT_TRUE(kind(2, 0) == "1" || kind(2, 0) == "3") << kind(2, 0);
}

TEST_F(DropTest, APressLateInTheGameLeavesTheSwitchOffToTheEnd) {
  play(kQuietBoard);
  // A rest of 5000 ms lasts 25 ticks of 200 ms. Pressed at tick 470 it would end at 495, one tick
  // after the game is over, and the cut at 483 comes earlier still.
  runToTick(470);
  game->pressUnlock();
  runToTick(483);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::cut);
  runToTick(494);
  app.advanceMs(5000);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::over);
  EXPECT_FALSE(seen.heard(BoardSound::dropSwitchEnableSound));
}

TEST_F(DropTest, ContinueDuringARestTurnsTheSwitchOnAndTheNextPressRestsInFull) {
  play(kQuietBoard);
  game->pressUnlock();
  app.advanceMs(1000);
  game->pause();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::paused);
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
  app.advanceMs(1000);
  // This press rests until 7000. The first press's timer, due at 5000, must not end it early,
  // which is why the state is checked at both times.
  game->pressUnlock();  // at 2000
  app.advanceMs(3000);  // 5000: the first press's rest would end here
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::resting);
  app.advanceMs(2000);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
}

// Pausing holds back the switch but not the drop: the bonus is still paid at 1200. The rest runs
// out at 5000 without a sound, and only resume turns the switch on.
TEST_F(DropTest, ARestEndingUnderThePauseMenuWaitsForContinue) {
  play(kQuietBoard);
  game->pressUnlock();
  game->pause();
  app.advanceMs(6000);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::paused);
  EXPECT_FALSE(seen.heard(BoardSound::dropSwitchEnableSound));
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Gravity Bonus 0!"});  // the drop finished behind the menu
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
}

TEST_F(DropTest, ARestartAfterAPressFiresNothingOfTheOldGame) {
  play(kGappyColumn);
  game->pressUnlock();
  app.advanceMs(300);
  // A copy of the record at the moment of the restart, to compare with after the old deadlines
  // have passed.
  RecordingObserver old = seen;
  // The old game is moved out and kept alive, so its silence must come from end() and not from its
  // destruction.
  auto oldGame = std::move(game);
  oldGame->end();  // what Restart does before the scene is built again
  RecordingObserver fresh(app);
  BoardGame next(app, lintrel::classicPlayMode(), &fresh, 8);
  next.loadLayout(kQuietBoard);
  next.start();
  // At 300 ms the refill, the clear pass and the end of the rest were all still to come; 6000 more
  // runs past every one of them.
  app.advanceMs(6000);
  EXPECT_EQ(seen.log.size(), old.log.size());
  EXPECT_EQ(seen.reimages, old.reimages);
  // No timer may be left under the old game's owner, or it would fire while the next game is being
  // played.
  EXPECT_EQ(app.timers().pendingFor(oldGame->owner()), 0u);
  EXPECT_EQ(lintrel::layoutRows(next.grid()), kQuietBoard);
  EXPECT_EQ(next.unlockSwitch(), UnlockSwitchState::ready);
  EXPECT_TRUE(fresh.statuses.empty());
}

}  // namespace
}  // namespace boardtest
