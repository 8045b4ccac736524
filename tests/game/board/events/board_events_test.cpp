// The board events on the career board: what each one does to a small literal board and its score,
// the rocks landing on the same cells every time, the path of a received event, and the events'
// end at time-up and with the scene.
#include "board_events_device.hpp"
#include "game/board/events/blackhole/blackhole.hpp"
#include "game/board/events/controller/event_paths.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"

namespace eventstest {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Everything empty but the cells named.
std::vector<std::string> boardWith(const Cells& filled) {
  std::vector<std::vector<std::string>> rows(5, std::vector<std::string>(5, "."));
  const std::vector<std::string>& quiet = boardtest::kQuietBoard;
  for (auto [x, y] : filled) {
    std::istringstream row(quiet[static_cast<std::size_t>(y)]);
    std::string kind;
    for (int i = 0; i <= x; ++i) row >> kind;
    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = kind;
  }
  std::vector<std::string> out;
  for (const auto& r : rows) {
    std::string line;
    for (const auto& k : r) line += (line.empty() ? "" : " ") + k;
    out.push_back(line);
  }
  return out;
}

// The cells emptied from now on, in the order the rocks took them, by the frame they were taken.
struct Landing {
  std::vector<std::pair<std::int64_t, std::pair<int, int>>> hits;
  bool operator==(const Landing&) const = default;
};

class FallingEventsTest : public BoardEventsTest {
 protected:
  Landing watch(std::int64_t ms) {
    Landing seen;
    Cells before = emptyCells();
    const std::int64_t start = app.clock().frame(), until = app.clock().nowMs() + ms;
    while (app.clock().nowMs() < until) {
      app.step();
      Cells now = emptyCells();
      for (auto c : now)
        if (std::find(before.begin(), before.end(), c) == before.end()) seen.hits.push_back({app.clock().frame() - start, c});
      before = now;
    }
    return seen;
  }
};

TEST_F(FallingEventsTest, AnAsteroidEmptiesEveryCircleItTouchesAndFliesOn) {
  const Cells column{{3, 1}, {3, 2}, {3, 3}};
  openAndPlay(boardWith(column));
  game().addToScore(100000);
  events().falling().asteroidFrom(2, 0);
  ASSERT_EQ(events().falling().rocks(), 1u);
  const Landing landing = watch(2000);
  ASSERT_EQ(landing.hits.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(landing.hits[i].second, column[i]);
  EXPECT_EQ(game().score(), 100000 - 3 * perPiece());
  EXPECT_EQ(events().falling().rocks(), 1u);  // no hit stops it
  EXPECT_EQ(device.driver().dumpJson().dump().find("\"asteroid\"") != std::string::npos, true);
  // Out of sight below the screen it goes, with its body.
  device.wait(3000);
  EXPECT_EQ(events().falling().rocks(), 0u);
  EXPECT_EQ(events().falling().world().bodyCount(), 25u);
}

TEST_F(FallingEventsTest, TheSameRocksOverTheSameBoardLandOnTheSameCellsAtTheSameFrames) {
  auto run = [this](bool meteor) {
    openAndPlay(boardtest::kQuietBoard);
    if (meteor)
      events().falling().meteorFrom(2, 0, 400);
    else
      events().falling().asteroidFrom(4, 1);
    Landing l = watch(4000);
    app.scenes().gotoScene("menu");
    device.wait(500);
    return l;
  };
  const Landing asteroid = run(false), meteor = run(true);
  EXPECT_EQ(run(false), asteroid);
  EXPECT_EQ(run(true), meteor);
  ASSERT_FALSE(asteroid.hits.empty());
  ASSERT_EQ(meteor.hits.size(), 1u);  // a meteor is spent on its first circle
}

TEST_F(FallingEventsTest, AMeteorFliesOverEmptyCellsAndIsSpentOnTheFirstCircle) {
  // Let go over (1, 0), it drifts right as it falls: on a full board (1, 0) takes it; here it
  // passes the empty cells of columns 1 and 2 down to (2, 2).
  openAndPlay(boardWith({{2, 2}, {2, 3}, {2, 4}}));
  game().addToScore(1000);
  events().falling().meteorFrom(2, 0, 200);
  const Landing landing = watch(4000);
  ASSERT_EQ(landing.hits.size(), 1u);
  EXPECT_EQ(landing.hits[0].second, (std::pair{2, 2}));
  EXPECT_EQ(game().score(), 1000 - perPiece());
  EXPECT_EQ(events().falling().rocks(), 0u);
}

TEST_F(FallingEventsTest, UnderThePausePanelTheRocksHoldStill) {
  openAndPlay(boardWith({}));
  events().falling().asteroidFrom(2, 0);
  device.wait(300);
  device.tapCentre(board()->hud().pauseButton());
  const float y = events().falling().rockPlaces().at(0).y;
  device.wait(3000);
  EXPECT_EQ(events().falling().rockPlaces().at(0).y, y);
  device.tapText("Continue");
  device.wait(300);
  EXPECT_GT(events().falling().rockPlaces().at(0).y, y + 20);
}

TEST_F(FallingEventsTest, AShowerHangsItsMeteorsAndDrawsNoneForAPathOfOneCell) {
  openAndPlay();
  for (double seed : {1.0, 2.0, 3.0, 4.0}) {
    SCOPED_TRACE(seed);
    eng::Random rng(seed), replay(seed);
    const std::size_t before = events().falling().rocks();
    events().falling().meteors(rng);
    // The draws again: a path of one cell, (0, 0) or (4, 0), gives no meteor and no delay.
    const auto paths = lintrel::events::meteorVectors(4, 4);
    std::size_t expected = 0;
    for (int i = 0; i < 10; ++i)
      if (replay.pick(paths).size() > 1) ++expected, replay.range(1, 5);
    EXPECT_EQ(events().falling().rocks() - before, expected);
    EXPECT_LE(expected, 10u);
  }
  device.wait(6000);
  EXPECT_EQ(events().falling().rocks(), 0u);
}

TEST_F(BoardEventsTest, TheServiceSendsTheScheduleThatEitherDeviceMakesFromTheMatchSeed) {
  auto& service = app.module<lintrel::Multiplayer2>();
  const nlohmann::json sent = service.eventsForMatch(20150311);
  EXPECT_EQ(sent.size(), 8u);
  EXPECT_EQ(lintrel::events::scheduleFromJson(sent, 493), lintrel::events::scheduleForMatchSeed(20150311, 493, false));
}

TEST_F(BoardEventsTest, ABlackHoleSwallowsTheSquareAroundItsCellThatLiesOnTheBoard) {
  struct Case {
    int col, row;
    std::size_t swallowed;
  };
  for (const Case& c : {Case{0, 0, 9}, Case{2, 2, 25}, Case{4, 2, 15}, Case{1, 4, 12}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    openAndPlay(boardtest::kQuietBoard);
    game().addToScore(100000);
    const std::int64_t score = game().score();
    lintrel::events::blackholeAt(app, events().owner(), game().hooks(), *events().layer(), app.random(), c.col, c.row);
    EXPECT_EQ(emptyCells().size(), c.swallowed);  // at once
    for (auto [x, y] : emptyCells()) EXPECT_TRUE(std::abs(x - c.col) <= 2 && std::abs(y - c.row) <= 2) << x << "," << y;
    EXPECT_EQ(game().score(), score);  // the price is paid as each circle arrives
    device.wait(6200);
    EXPECT_EQ(game().score(), score - static_cast<std::int64_t>(c.swallowed) * perPiece());
    device.wait(4000);  // the hole has closed and gone
    EXPECT_EQ(events().layer()->numChildren(), 0u);
    app.scenes().gotoScene("menu");
    device.wait(500);
  }
}

TEST_F(BoardEventsTest, NoEventTakesTheScoreBelowZero) {
  openAndPlay(boardtest::kQuietBoard);
  game().addToScore(100);
  lintrel::events::blackholeAt(app, events().owner(), game().hooks(), *events().layer(), app.random(), 0, 0);
  device.wait(6200);
  EXPECT_EQ(game().score(), 0);
}

TEST_F(BoardEventsTest, AnAnomalyDealsEveryCircleAnewAndItsLinesCostTheirCircles) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    openAndPlay(boardWith({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}}));
    game().grid().at(2, 2)->powerupType = "scissors";
    game().addToScore(100000);
    const int moveSounds = device.sounds("movePieceSound");
    events().trigger("anomaly");
    device.wait(100);
    // Empty cells stay empty; every other cell is a new circle of the refill's kinds, or cleared by
    // the penalty pass, each at a circle's price. The re-deal fires no power-up.
    const std::size_t cleared = emptyCells().size() - 14;
    EXPECT_EQ(game().score(), 100000 - static_cast<std::int64_t>(cleared) * perPiece());
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) {
        const std::string& kind = game().grid().at(x, y)->pieceType;
        EXPECT_TRUE(kind == "empty" || kind == "1" || kind == "2" || kind == "3") << kind;
      }
    EXPECT_EQ(device.sounds("powerupScissorsSound"), 0);
    if (cleared == 0) {
      EXPECT_EQ(device.sounds("movePieceSound"), moveSounds + 1);
    }
    app.scenes().gotoScene("menu");
    device.wait(500);
  }
}

TEST_F(BoardEventsTest, AReceivedEventWarnsHoldsTheSwitchAndPlaysTwoSecondsLater) {
  openAndPlay(boardtest::kQuietBoard);
  const std::string dealt = game().printGrid();
  events().receive("blackhole");
  EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::cut);
  EXPECT_FALSE(board()->hud().unlockSwitch()->isEnabled());
  ASSERT_NE(events().warning(), nullptr);
  device.wait(500);
  EXPECT_NEAR(events().warning()->alpha, 1, 0.05);
  device.wait(500);
  EXPECT_NEAR(events().warning()->alpha, 0.15, 0.05);
  device.runUntilBefore(app.clock().nowMs() + 1000);
  EXPECT_EQ(game().printGrid(), dealt);
  device.wait(100);
  EXPECT_NE(game().printGrid(), dealt);  // the hole has opened
  device.runUntilBefore(app.clock().nowMs() + 1400);
  EXPECT_FALSE(board()->hud().unlockSwitch()->isEnabled());
  device.wait(200);
  EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::ready);
  for (const char* unknown : {"fireworks", ""}) events().receive(unknown);
  EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::ready);
}

TEST_F(BoardEventsTest, AnEventThatComesDuringTheSwitchsRestPlaysOnlyAfterIt) {
  openAndPlay(boardtest::kQuietBoard);
  game().removePieceAt(0, 0);
  device.tapCentre(*board()->hud().unlockSwitch());
  ASSERT_TRUE(game().dropInProgress());
  events().receive("asteroid");
  device.wait(2900);  // the rest of 3 s is still running
  EXPECT_EQ(events().falling().rocks(), 0u);
  device.wait(700);
  EXPECT_FALSE(game().dropInProgress());
  EXPECT_EQ(events().falling().rocks(), 1u);
}

TEST_F(BoardEventsTest, TheScheduleSendsEachEventAtItsTick) {
  openAndPlay(boardtest::kQuietBoard);
  const int now = game().clock().tick;
  events().startSchedule({{now - 1, "blackhole"}, {now + 10, "meteors"}, {now + 40, "asteroid"}});
  while (game().clock().tick < now + 10) {
    EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::ready);  // a tick passed before the start never comes
    app.step();
  }
  EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::cut);
  device.wait(2000);
  EXPECT_GT(events().falling().rocks(), 0u);
  events().stopSchedule();
  device.wait(8000);
  EXPECT_EQ(events().falling().rocks(), 0u);  // the asteroid never came
  EXPECT_EQ(device.countLog("### board event"), 1);
}

TEST_F(BoardEventsTest, TimeUpStopsTheEventsAndNothingOfThemOutlivesTheGame) {
  openAndPlay(boardtest::kQuietBoard);
  while (game().clock().tick < 490) app.step();
  events().falling().asteroidFrom(0, 0);
  events().receive("blackhole");  // it would play after time-up
  runToTimeUp();
  const eng::Owner owner = events().owner();
  EXPECT_TRUE(events().stopped());
  EXPECT_EQ(events().falling().rocks(), 0u);
  EXPECT_EQ(events().layer()->numChildren(), 0u);
  EXPECT_EQ(pendingOf(owner), 0u);
  // In the Bonus Stage nothing plays, sent, scheduled or called for.
  events().startSchedule({{game().clock().tick + 1, "meteors"}});
  events().receive("anomaly");
  events().trigger("blackhole");
  device.wait(5000);
  EXPECT_EQ(device.countLog("### board event blackhole"), 0);
  EXPECT_EQ(device.countLog("### board event"), 0);
  EXPECT_EQ(pendingOf(owner), 0u);
  app.scenes().gotoScene("menu");
  device.wait(500);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(pendingOf(owner), 0u);
}

TEST_F(BoardEventsTest, StoppedByTheMatchOrGoneWithTheSceneTheEventsDoNothingMore) {
  openAndPlay(boardtest::kQuietBoard);
  events().receive("blackhole");
  events().falling().meteorFrom(2, 0, 1000);
  events().stop();
  EXPECT_EQ(game().unlockSwitch(), lintrel::UnlockSwitchState::ready);  // the held switch is let go
  const std::string board1 = game().printGrid();
  device.wait(4000);
  EXPECT_EQ(game().printGrid(), board1);
  EXPECT_EQ(pendingOf(events().owner()), 0u);

  openAndPlay(boardtest::kQuietBoard);  // a new game: events again
  EXPECT_FALSE(events().stopped());
  events().receive("meteors");
  const eng::Owner owner = events().owner();
  EXPECT_GT(pendingOf(owner), 0u);
  app.scenes().gotoScene("menu");
  device.wait(3000);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(pendingOf(owner), 0u);
}

}  // namespace
}  // namespace eventstest
