#include <set>

#include "game/board/board_test_support.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/modes/expert.hpp"

namespace boardtest {
namespace {

using lintrel::expertPlayMode;
using lintrel::Kind;

constexpr std::int64_t kTimeUp = 494 * 200;

class ExpertTest : public BoardTest {
 protected:
  BoardGame& playExpert(const std::vector<std::string>& rows) { return play(rows, expertPlayMode()); }
};

TEST(ExpertMode, HasItsOwnTextsKindsAndList) {
  lintrel::PlayMode m = expertPlayMode();
  EXPECT_EQ(m.sceneKey, "playexpert");
  EXPECT_EQ(m.title, "Challenge Mode: Expert");
  EXPECT_EQ(m.ruleLine, "X circles are immovable.");
  EXPECT_EQ(m.moves.immovableKinds, std::vector<Kind>{"15"});
  EXPECT_EQ(m.drops.refillKinds,
            lintrel::classicPlayMode().drops.refillKinds);  // the refill draws no X circle
  EXPECT_EQ(m.scoreKey, "scoresexpert");
  EXPECT_EQ(m.shareKey, "expert");
  EXPECT_EQ(m.analyticsEvent, "Quick Play Expert");
}

// Every refused attempt leaves the board as it was, sends the circle home and still runs the clear pass, which plays
// the move sound on these quiet boards.
TEST_F(ExpertTest, NoMoveShiftsAnXCircleOrPutsACircleOnOne) {
  struct Case {
    const char* name;
    int row;
    const char* rowText;
    int x, y;
    double dx, dy;
    bool oops;  // "Oops! Invalid Move"; else the X circle has no move at all
  } cases[] = {
      {"a 1 dragged east onto an X", 2, "6 1 15 9 5", 1, 2, 40, 0, true},
      {"a 1 dragged west onto an X", 2, "6 15 1 9 5", 2, 2, -40, 0, true},
      {"a 3 dragged south onto an X", 1, "10 11 3 13 14", 2, 1, 0, 40, true},
      {"a 2 dragged south-west onto an X", 1, "10 11 12 2 14", 3, 1, -40, 40, true},
      {"a 4 dragged diagonally onto an X", 1, "10 4 12 13 14", 1, 1, 50, 50, true},
      {"a 4 dragged east onto an X", 2, "6 4 15 9 5", 1, 2, 60, 5, true},
      {"an X dragged east", 2, "6 7 15 9 5", 2, 2, 60, 0, false},
      {"an X dragged north-west", 2, "6 7 15 9 5", 2, 2, -50, -50, false},
      {"an X tapped on its centre", 2, "6 7 15 9 5", 2, 2, 0, 0, false},
      {"an X dragged onto an X", 2, "6 7 15 15 5", 2, 2, 60, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen = RecordingObserver(app);
    auto rows = kQuietBoard;
    rows[c.row] = c.rowText;
    if (c.row == 1) rows[2] = "6 7 15 9 5";  // the X the circle above is dragged onto
    playExpert(rows);
    swipe(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(board(), rows);
    EXPECT_EQ(seen.swaps, 0);
    EXPECT_GE(seen.returnsHome, 1);
    EXPECT_EQ(seen.statuses, c.oops ? std::vector<std::string>{"Oops! Invalid Move"} : std::vector<std::string>{});
    EXPECT_EQ(seen.sounds, std::vector<BoardSound>{BoardSound::movePieceSound});
  }
}

TEST_F(ExpertTest, OtherMovesAreClassics) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 16 15 5";
  playExpert(rows);
  swipe(1, 2, 40, 0);  // a circle may still trade places with a bomb
  EXPECT_EQ(kind(2, 2), "1");
  EXPECT_EQ(kind(1, 2), "16");
  swipe(2, 2, -40, 0);
  EXPECT_EQ(kind(1, 2), "1");
  EXPECT_EQ(seen.swaps, 2);
}

// A line of X circles left by the deal stands until a move's clear pass, which pays it like any line.
TEST_F(ExpertTest, ALineOfXCirclesGoesWithTheNextMoveAndPaysLikeAnyLine) {
  auto rows = kQuietBoard;
  rows[0] = "15 15 15 8 9";
  rows[2] = "6 1 8 9 5";
  playExpert(rows);
  swipe(1, 2, 40, 0);
  EXPECT_EQ(board()[0], ". . . 8 9");
  EXPECT_EQ(kind(2, 2), "1");
  EXPECT_EQ(game->score(), 600);
  EXPECT_EQ(seen.sounds, std::vector<BoardSound>{BoardSound::singleScoreSound});
}

TEST_F(ExpertTest, ADropMovesXCirclesAndALineOfThemPaysTheGravityBonus) {
  lintrel::PlayMode mode = expertPlayMode();
  mode.drops.refillKinds = {"9"};  // a refill that lines up nothing
  auto rows = kQuietBoard;
  rows[3] = "11 12 15 14 10";
  rows[4] = "15 15 . 5 6";
  play(rows, mode);
  game->pressUnlock();
  EXPECT_EQ(kind(2, 4), "15");  // the X falls like any piece
  EXPECT_EQ(kind(2, 3), "8");
  runUntil(1200);
  EXPECT_EQ(board()[4], ". . . 5 6");
  ASSERT_EQ(seen.floats.size(), 3u);
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, 50);
  EXPECT_EQ(game->score(), 150);
  EXPECT_EQ(seen.statuses.back(), "Gravity Bonus 150!");
}

TEST_F(ExpertTest, ABombEmptiesANeighbouringXCircleForTwoHundred) {
  playExpert({"16 . 7 8 9", ". 15 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  app.advanceMs(1700);
  EXPECT_EQ(kind(1, 1), "empty");
  EXPECT_EQ(game->score(), 200);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Bomb Bonus!"});
}

TEST_F(ExpertTest, EveryPassThatClearsNothingPlaysTheMoveSoundDropsIncluded) {
  struct Case {
    const char* name;
    lintrel::PlayMode mode;
    bool heard;
  } cases[] = {{"Expert", expertPlayMode(), true}, {"Classic", lintrel::classicPlayMode(), false}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen = RecordingObserver(app);
    play(kQuietBoard, c.mode);
    std::int64_t pressed = app.clock().nowMs();
    game->pressUnlock();
    app.advanceMs(1200);
    EXPECT_EQ(seen.statuses, std::vector<std::string>{"Gravity Bonus 0!"});
    EXPECT_EQ(seen.timeOf("movePieceSound"), c.heard ? pressed + 1200 : -1);
  }
}

TEST_F(ExpertTest, ABonusStageDropThatClearsNothingPlaysTheMoveSoundBeforeTheX) {
  playExpert(kQuietBoard);
  while (!game->finished() && app.clock().nowMs() < 200000) app.step();
  EXPECT_EQ(seen.counters, std::vector<std::string>{"X"});
  EXPECT_EQ(seen.timeOf("movePieceSound"), kTimeUp + 4100);
  EXPECT_EQ(seen.timeOf("gravitydropended"), kTimeUp + 4100);
  EXPECT_EQ(seen.statuses.back(), "Gravity Bonus 0!");
}

// The redraw of the deal and the refill: a basic circle in a line turns to another basic kind or to an X circle; an X
// circle in a line turns to a basic kind; the fix list turns anything to an X.
TEST_F(ExpertTest, TheRedrawTurnsACircleInALineByExpertsLists) {
  struct Case {
    const char* row0;
    bool useFixList;
    std::set<Kind> results;
  } cases[] = {
      {"2 2 2 8 9", false, {"1", "3", "15"}},
      {"15 15 15 8 9", false, {"1", "2", "3"}},
      {"1 1 1 8 9", true, {"15"}},
      {"15 15 15 8 9", true, {"15"}},  // nothing is left of the fix list: the X stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row0);
    auto rows = kQuietBoard;
    rows[0] = c.row0;
    playExpert(rows);
    std::set<Kind> results;
    for (int i = 0; i < 300; ++i) results.insert(game->checkPieceType(kind(2, 0), 2, 0, c.useFixList));
    EXPECT_EQ(results, c.results);
  }
}

TEST_F(ExpertTest, NoDealOfTenThousandHoldsAWhiteCircleOrALineOfBasicCircles) {
  std::set<Kind> kindsSeen;
  for (int seed = 1; seed <= 10000; ++seed) {
    BoardGame deal(app, expertPlayMode(), nullptr, seed);
    deal.populateGrid();
    std::vector<lintrel::BoardCell> lines;
    lintrel::findLines(deal.grid(), lines);
    // A line of three X circles may stand; the first move's clear pass takes it.
    for (const auto& cell : lines)
      ASSERT_EQ(deal.grid().kindAt(cell.x, cell.y), "15") << "seed " << seed << "\n" << deal.printGrid();
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) kindsSeen.insert(deal.grid().kindAt(x, y));
  }
  EXPECT_EQ(kindsSeen, (std::set<Kind>{"1", "2", "3", "15"}));
}

}  // namespace
}  // namespace boardtest
