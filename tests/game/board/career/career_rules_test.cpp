// The career board's rules on the board engine: its points by level and Smart Assist, the profile's
// perks and revisions, the empty-cell bonus of a drop, the penalty pass, the seeded deal.
#include <nlohmann/json.hpp>

#include "game/board/career/career_mode.hpp"
#include "game/board/clear_rules.hpp"
#include "game/libraries/virarivi/runtime_slots.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "tests/game/board/board_test_support.hpp"
#include "support/stored_globals.hpp"

namespace boardtest {
namespace {

namespace vp = lintrel::virariviprofile;

using lintrel::careerPlayMode;
using lintrel::PlayMode;

// Builds the record through fromStored, from JSON in its stored form. An argument written {}
// arrives as JSON null, not as an empty object, so the callers exercise both forms.
lintrel::ProfileRecord profileWith(nlohmann::json perks, nlohmann::json revisions, int level = 1) {
  return lintrel::ProfileRecord::fromStored(
      {{"name", "Ada"}, {"level", level}, {"perks", std::move(perks)}, {"revisions", std::move(revisions)}});
}

// Level 1 with no perks or revisions pays the base prices: 200 a circle, or 180 with Smart Assist,
// 50 for a drop's circle and 100 for an empty cell.
PlayMode plainCareer(bool smartAssist = true) {
  return careerPlayMode(profileWith(nlohmann::json::object(), nlohmann::json::object()),
                        testing_support::globalsOf({{"helperEnabled", smartAssist}}), 493);
}

TEST(CareerPoints, EveryLevelPaysItsWholeHundredthsOfTheBase) {
  // The board's values for a profile of each level, with and without Smart Assist, against the
  // integer rule: base x (99 + level) / 100, and a circle a tenth less under Smart Assist.
  for (int level = 1; level <= 40; ++level) {
    for (bool assist : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(level) + (assist ? " with" : " without") + " Smart Assist");
      PlayMode m = careerPlayMode(profileWith(nlohmann::json::object(), nlohmann::json::object(), level),
                                  testing_support::globalsOf({{"helperEnabled", assist}}), 493);
      // Integer division cuts fractions off. At level 17 a circle is 200 x 116 / 100 = 232, and
      // Smart Assist then leaves 232 x 9 / 10 = 208, not 209; a drop's circle at level 14 is 50 x
      // 113 / 100 = 56.
      const int circle = 200 * (99 + level) / 100;
      EXPECT_EQ(m.clears.pointsPerPiece, assist ? circle * 9 / 10 : circle);
      // Smart Assist lowers only the clears price, so from here on the expected values ignore it.
      EXPECT_EQ(m.drops.pointsPerPiece, 50 * (99 + level) / 100);
      EXPECT_EQ(m.clock.bonusStage.pointsPerPiece, 50 * (99 + level) / 100);
      EXPECT_EQ(m.drops.pointsPerEmptyCell, 100 * (99 + level) / 100);
    }
  }
  // The levels whose floating factor once fell a point short.
  struct Case {
    int level;
    bool assist;
    int perPiece, perDrop, perEmpty;
  };
  for (const Case& c : {Case{1, true, 180, 50, 100}, Case{1, false, 200, 50, 100}, Case{14, false, 226, 56, 113},
                        Case{16, false, 230, 57, 115}, Case{17, false, 232, 58, 116}, Case{17, true, 208, 58, 116},
                        Case{34, true, 239, 66, 133}, Case{40, false, 278, 69, 139}}) {
    SCOPED_TRACE(c.level);
    // These rows call careerPoints directly with the level's percentage, and their results are
    // literals so that they don't share the loop's arithmetic.
    lintrel::CareerPoints p = lintrel::careerPoints(vp::levelPointPercent(c.level), c.assist);
    EXPECT_EQ(p.perPiece, c.perPiece);
    EXPECT_EQ(p.perDropPiece, c.perDrop);
    EXPECT_EQ(p.perBonusStagePiece, c.perDrop);
    EXPECT_EQ(p.perEmptyCell, c.perEmpty);
  }
  // With nothing stored, Smart Assist is on.
  EXPECT_TRUE(lintrel::smartAssistOn(testing_support::globalsOf(nlohmann::json::object())));
  EXPECT_FALSE(lintrel::smartAssistOn(testing_support::globalsOf({{"helperEnabled", false}})));
}

TEST(CareerMode, PerksAndRevisionsSetTheClockTheDropAndTheBonusStage) {
  struct Case {
    const char* name;
    nlohmann::json perks, revisions;
    int moveTime, rest, startingTicks, bonusDrops;
  };
  // Ticks are 200 ms, so the bonusTime perk's 25 ticks are 5 s and extratime adds five a second:
  // 1.4 s gives 7, and 5 s with the perk gives 25 + 25 = 50. A dropspeed of 120 takes 20 percent
  // off the 400 ms move time, leaving 320, and switchreduce takes its seconds off the 3000 ms
  // rest, down to 0 at 3 s. A perk stored as 0 counts as absent.
  const Case cases[] = {
      {"none", nlohmann::json::object(), nlohmann::json::object(), 400, 3000, 0, 5},
      {"bonus time perk", {{"bonusTime", 1}}, nlohmann::json::object(), 400, 3000, 25, 5},
      {"perk switched off", {{"bonusTime", 0}, {"extraBonusDrop", 0}}, nlohmann::json::object(), 400, 3000, 0, 5},
      {"extra drop perk", {{"extraBonusDrop", 1}}, nlohmann::json::object(), 400, 3000, 0, 6},
      {"extratime 1.4 s", nlohmann::json::object(), {{"extratime", 1.4}}, 400, 3000, 7, 5},
      {"perk and extratime 5 s", {{"bonusTime", 1}}, {{"extratime", 5}}, 400, 3000, 50, 5},
      {"dropspeed 120", nlohmann::json::object(), {{"dropspeed", 120}}, 320, 3000, 0, 5},
      {"dropspeed 110", nlohmann::json::object(), {{"dropspeed", 110}}, 360, 3000, 0, 5},
      {"switchreduce 1.5 s", nlohmann::json::object(), {{"switchreduce", 1.5}}, 400, 1500, 0, 5},
      {"switchreduce 3 s", nlohmann::json::object(), {{"switchreduce", 3}}, 400, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayMode m = careerPlayMode(profileWith(c.perks, c.revisions), testing_support::globalsOf(nlohmann::json::object()), 493);
    EXPECT_EQ(m.drops.timings.moveTime, c.moveTime);
    EXPECT_EQ(m.drops.rest, c.rest);
    EXPECT_EQ(m.clock.startingBonusTicks, c.startingTicks);
    EXPECT_EQ(m.clock.bonusStage.drops, c.bonusDrops);
  }
  PlayMode m = plainCareer();
  EXPECT_EQ(m.sceneKey, "virarivi.playvirarivi");
  EXPECT_EQ(m.title, "Career Level 1");
  EXPECT_EQ(m.ruleLine, "Circles can't move into locked spaces.");
  EXPECT_EQ(m.scoreKey, "scoresvirarivi");
  EXPECT_EQ(m.drops.refillKinds, (std::vector<lintrel::Kind>{"1", "2", "3"}));
  EXPECT_FALSE(m.drops.bombKind.has_value());
  EXPECT_DOUBLE_EQ(m.clock.barStep, 1.55);
  EXPECT_EQ(careerPlayMode(profileWith({}, {}, 7), {}, 493).title, "Career Level 7");
}

// Only a stored true buys the speed run; a damaged entry of another type is no bonus, and no fault.
TEST(CareerMode, OnlyATrueSpeedRunEntryPlaysTheGameFast) {
  const nlohmann::json entries[] = {true, false, "yes", 1, nullptr, nlohmann::json::object()};
  for (const nlohmann::json& entry : entries) {
    PlayMode m = careerPlayMode(profileWith({}, {}), testing_support::globalsOf({{"speedrunThisGame", entry}}), 493);
    // JSON values compare by type as well: the number 1 is not equal to true, so the fast timings
    // are expected for the first entry alone.
    EXPECT_EQ(m.drops.timings == lintrel::TurboTimings, entry == true) << entry.dump();
    EXPECT_EQ(m.drops.rest, entry == true ? 100 : 3000) << entry.dump();
  }
}

// GoogleTest takes the suite name from the fixture class, so this empty subclass gives the career
// board tests a name of their own.
class CareerBoardTest : public BoardTest {};

TEST_F(CareerBoardTest, ADoubleIsPricedBySmartAssist) {
  for (bool assist : {true, false}) {
    SCOPED_TRACE(assist);
    play({"1 1 1 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, plainCareer(assist));
    // Calling the pass directly clears the laid line without a swipe. Each round builds a new
    // game, so the score and counts start from zero.
    game->clearAfterMoves(false);
    EXPECT_EQ(game->score(), assist ? 1440 : 1600);  // 4 circles, doubled
    EXPECT_EQ(game->counts().clearsByMultiplier.at(2), 1);
    EXPECT_EQ(game->counts().bonusTicksGained, 5);
  }
}

TEST_F(CareerBoardTest, AnUnlockPressPaysTheRefillsLinesAndEveryEmptyCell) {
  PlayMode mode = plainCareer();
  mode.drops.refillKinds = {"3"};
  mode.deal.redrawKinds = {"3"};  // the refilled column of "3" stays a line
  // Four empty cells: three in column 0 make way for a line of "3", one more in column 4.
  play({". 6 7 8 .", ". 11 12 13 14", ". 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, mode);
  // The gaps are counted before the refill: the three cells that the cleared line leaves empty
  // again add nothing to the 4 x 100.
  game->pressUnlock();
  app.advanceMs(1300);
  EXPECT_EQ(seen.statuses.back(), "Drop Bonus 550!");  // 3 x 50 + 4 x 100
  EXPECT_EQ(game->score(), 550);

  // A full board with no line still gets its status text, with a bonus of 0.
  play(kQuietBoard, plainCareer());
  game->pressUnlock();
  app.advanceMs(1300);
  EXPECT_EQ(seen.statuses.back(), "Drop Bonus 0!");
}

// On the same quiet board the classic mode leaves an "X" up until the summary; the career mode
// reports no counter text and hides the counter as the dropping ends.
TEST_F(CareerBoardTest, ABonusStageCutShortHidesItsCounterAtOnce) {
  play(kQuietBoard, plainCareer());
  while (!game->finished() && app.clock().nowMs() < 200000) app.step();
  ASSERT_TRUE(game->finished());
  EXPECT_TRUE(seen.counters.empty()) << "no \"X\" stands over the board";
  EXPECT_EQ(seen.timeOf("counterHidden"), seen.timeOf("gravitydropended"));
}

TEST_F(CareerBoardTest, APenaltyPassCostsItsCirclesAndTheScoreStopsAtZero) {
  play({"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, plainCareer(false));
  // Three circles at 200 cost 600, more than the 300 held, so the stop at zero is really reached.
  game->addToScore(300);
  std::size_t statuses = seen.statuses.size();
  EXPECT_EQ(game->clearAfterMoves(false, true), 3);
  EXPECT_EQ(game->score(), 0);
  EXPECT_EQ(seen.statuses.size(), statuses);  // no tier text
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, -200);
  EXPECT_TRUE(game->counts().clearsByMultiplier.empty());
  EXPECT_EQ(game->bonusTicksPending(), 0);
}

TEST_F(CareerBoardTest, TheBoardSlotsEmptyAsTheyAreToldAndPayForAPowerupsCircle) {
  // Passes each report on to the base recorder, so its counts stay right, and keeps those that
  // emptied a cell.
  struct Seen : RecordingObserver {
    using RecordingObserver::RecordingObserver;
    std::vector<lintrel::Reimage> emptied;
    void pieceReimaged(const GridPiece& p, const lintrel::Reimage& r) override {
      RecordingObserver::pieceReimaged(p, r);
      if (r.emptied) emptied.push_back(r);
    }
  } watch{app};
  play(kQuietBoard, plainCareer());
  game->setObserver(&watch);
  lintrel::BoardHooks& hooks = game->hooks();
  game->grid().at(1, 1)->powerupType = "fan";
  hooks.removePieceAt(1, 1, {.animation = "anomaly"});
  // A removal with a fan target is reported as alphaHide with a flight to that point; the wobble
  // asked for is not used.
  hooks.removePieceAt(2, 2, {.animation = "wobble", .fanTarget = std::pair{700, -100}});
  // Neither removal pays: the 180 below comes from this call alone, the price of one circle with
  // Smart Assist.
  hooks.powerupScore(3, 3);
  ASSERT_EQ(watch.emptied.size(), 2u);
  EXPECT_EQ(watch.emptied[0].anim, "anomaly");
  EXPECT_EQ(watch.emptied[0].powerup, "fan");  // the scene hears what the cell held
  EXPECT_TRUE(game->grid().at(1, 1)->powerupType.empty());
  EXPECT_EQ(watch.emptied[1].anim, "alphaHide");
  ASSERT_TRUE(watch.emptied[1].flyTo.has_value());
  EXPECT_EQ(*watch.emptied[1].flyTo, (lintrel::BoardPoint{700, -100}));
  EXPECT_EQ(game->score(), 180);
  ASSERT_FALSE(watch.floats.empty());
  EXPECT_EQ(watch.floats.back().durationMs, 1000);
}

TEST_F(CareerBoardTest, OneSeedDealsOneBoardWithoutALine) {
  for (double seed : {1.0, 42.0, 20150311.0}) {
    // The games' own seeds differ, 5 and 99, so equal boards must come from seedDeal, which has to
    // run before populateGrid deals.
    BoardGame a(app, plainCareer(), nullptr, 5), b(app, plainCareer(), nullptr, 99);
    a.seedDeal(seed), b.seedDeal(seed);
    a.populateGrid(), b.populateGrid();
    EXPECT_EQ(a.printGrid(), b.printGrid()) << seed;
    std::vector<lintrel::BoardCell> lines;
    lintrel::findLines(a.grid(), lines);
    EXPECT_TRUE(lines.empty()) << a.printGrid();
  }
}

TEST_F(CareerBoardTest, TheProfilesTicksLengthenTheClockAndAfterTimeUpNothingComesBack) {
  PlayMode mode = careerPlayMode(profileWith({{"bonusTime", 1}}, {}), {}, 493);
  play(kQuietBoard, mode);
  // The perk's 25 ticks move time-up from tick 494 to 494 + 25 = 519, so tick 518 is still play.
  runToTick(518);
  EXPECT_EQ(game->stageState(), StageState::notstarted);
  runToTick(519);
  EXPECT_EQ(game->stageState(), StageState::started);  // time up on tick 519 (103.8 s)
  // A pause and Continue after time-up bring back neither the switch nor the clock.
  game->pause();
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::over);
  int tick = game->clock().tick;
  // A running clock would tick five times in this second.
  app.advanceMs(1000);
  EXPECT_EQ(game->clock().tick, tick);
}

}  // namespace
}  // namespace boardtest
