// The Unlocked board: reached by its scene key alone, the auto-unlock rules with the four classic
// kinds at the normal pace, and the power-up circles a refill places and an emptied circle fires.
#include "engine/audio/audio.hpp"
#include "game/board/modes/unlocked.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "move_picker.hpp"

namespace playtest {
namespace {

using lintrel::StageState;

// A board of ten colours without a line anywhere: nothing clears unless an effect or a test asks.
const std::vector<std::string> kNoLines{"5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"};

class UnlockedTest : public ::testing::Test {
 protected:
  PlayDevice device;
  eng::App& app = device.app();

  void SetUp() override { playtest::registerBoards(app, playtest::kAutoUnlockBoards); }

  std::int64_t open() {
    app.scenes().purgeScene("playunlocked");
    app.scenes().gotoScene("playunlocked", {.effect = "crossFade", .time = 200});
    std::int64_t created = app.clock().nowMs();
    app.step();
    return created;
  }
  void openAndPlay() { device.runUntil(open() + 7200); }
  PlayScene* board() { return dynamic_cast<PlayScene*>(app.scenes().loaded("playunlocked")); }
  lintrel::BoardGame& game() { return board()->game(); }
  lintrel::GridPiece& at(int x, int y) { return *game().grid().at(x, y); }
  lintrel::UnlockedPowerups* powerups() {
    for (auto& extra : board()->extras())
      if (auto* p = dynamic_cast<lintrel::UnlockedPowerups*>(extra.get())) return p;
    return nullptr;
  }
  int emptyCells() {
    int n = 0;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) n += at(x, y).isEmpty() ? 1 : 0;
    return n;
  }
  std::vector<lintrel::GridPiece*> carrying() {
    std::vector<lintrel::GridPiece*> found;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y)
        if (!at(x, y).powerupType.empty()) found.push_back(&at(x, y));
    return found;
  }
  // The effects' pictures stand in the board's layer, beside the circles.
  int namedInBoard(const std::string& prefix) {
    int n = 0;
    for (auto& child : board()->hud().pieceLayer().children()) n += child->name.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // A quiet board with one line of three "1" in row 0, cleared as a player's move would: the clear
  // drops twice, and each drop refills 650 ms later.
  void clearTopLine() {
    std::vector<std::string> rows = kNoLines;
    rows[0] = "1 1 1 8 9";
    game().loadLayout(rows);
    game().showGrid();
    game().clearAfterMoves(false);
  }
  void swipe(int x, int y, double dx, double dy) {
    lintrel::BoardPoint c = game().grid().defs().centreOf(x, y);
    device.driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + dx),
                         static_cast<float>(c.y + dy), 100);
  }
};

TEST_F(UnlockedTest, AWholeGameByTouchLandsInItsOwnListOnlyAndStaysOutOfTheQuickPlayCount) {
  auto entry = [](long long points) { return nlohmann::json{{"points", points}, {"date", "Mar 01, 2015"}}; };
  nlohmann::json doc;
  for (const char* key : {"scores", "scoresturbo6", "scoresunlocked"}) doc[key] = nlohmann::json::array({entry(1234)});
  device.putOnDisk("scores.json", doc);
  std::int64_t t0 = open();
  ASSERT_NE(board(), nullptr);
  for (const char* text : {"Challenge Mode: Unlocked", "Get Ready!", "Auto-unlock Career mode rules.", "Top: 1,234"})
    EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(device.shows("Unlock"));
  device.runUntil(t0 + 7200);
  EXPECT_EQ(device.sounds("countdownBeepSound"), 0);
  EXPECT_EQ(device.sounds("startGameSound"), 0);
  EXPECT_TRUE(game().started());
  auto& solo = device.lib().soloPlay;
  EXPECT_FALSE(solo.qdwSoloPlayInProgress);  // a match found now leaves this game alone

  // The pause menu opens and closes without a click.
  int clicks = device.clicks();
  board()->pauseGame();
  device.wait(300);
  device.tapText("Continue");
  EXPECT_EQ(device.clicks(), clicks);

  eng::Random player(5);
  int moves = 0, powerupsSeen = 0;
  auto& sounds = app.module<lintrel::Sounds>();
  bool musicAtTimeUp = true;
  while (app.clock().nowMs() < 300000 && board() && !board()->summary().shown()) {
    app.step();
    if (game().stageState() != StageState::notstarted) {
      if (game().stageState() == StageState::started) musicAtTimeUp = app.audio().isChannelActive(sounds.playMusicChannel);
      continue;
    }
    powerupsSeen = std::max(powerupsSeen, static_cast<int>(carrying().size()));
    EXPECT_LE(carrying().size(), 1u);
    if (app.clock().frame() % 30 == 0)
      if (auto m = modestest::pickMove(game(), player)) swipe(m->x, m->y, m->dx, m->dy), ++moves;
  }
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  EXPECT_GT(moves, 50);
  EXPECT_EQ(powerupsSeen, 1);
  EXPECT_FALSE(musicAtTimeUp);
  EXPECT_EQ(device.sounds("highScoreSound"), 0);
  EXPECT_EQ(device.sounds("countdownBeepSound"), 0);  // nor in the Bonus Stage
  std::int64_t score = game().score();
  EXPECT_GT(score, 1234);
  EXPECT_EQ(board()->hud().scoreText().text(), lintrel::addCommas(static_cast<long long>(score)));

  nlohmann::json scores = device.onDisk("scores.json");
  EXPECT_EQ(scores["scoresunlocked"], nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(1234)}));
  EXPECT_EQ(scores["scores"], doc["scores"]);
  EXPECT_EQ(scores["scoresturbo6"], doc["scoresturbo6"]);
  EXPECT_TRUE(device.quickPlayGames().is_null());
  EXPECT_EQ(device.push().lastTag("quickPlayGames"), "");
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Quick Play Unlocked"});
  EXPECT_EQ(app.timers().pendingFor(game().owner()), 0u);

  device.wait(15400);
  EXPECT_EQ(device.current(), "modes");
}

// Drags judged by Unlocked's own table, from the circle's centre.
TEST_F(UnlockedTest, EachKindMovesOnlyAlongItsOwnSteps) {
  struct Case {
    const char* kind;
    double dx, dy;
    bool moves;
  } cases[] = {
      {"2", 60, 5, false}, {"4", 60, 5, true},  {"1", 5, -60, false}, {"3", -60, 5, false},
      {"1", -60, 5, true}, {"3", 5, 60, true},  {"2", 60, -60, true}, {"4", -60, 60, true},
  };
  openAndPlay();
  for (const Case& c : cases) {
    std::vector<std::string> rows = kNoLines;
    rows[2] = std::string("6 7 ") + c.kind + " 9 5";
    game().loadLayout(rows);
    game().showGrid();
    swipe(2, 2, c.dx, c.dy);
    device.wait(100);
    EXPECT_EQ(at(2, 2).pieceType != c.kind, c.moves) << c.kind << " " << c.dx << "," << c.dy;
    EXPECT_EQ(device.shows("Oops! Invalid Move"), !c.moves) << c.kind << " " << c.dx << "," << c.dy;
    board()->hud().showStatus("");
  }
}

TEST(UnlockedMode, DealsThreeKindsAndRefillsNoWhiteCircleDuringPlay) {
  const lintrel::PlayMode m = lintrel::unlockedPlayMode();
  EXPECT_EQ(m.deal.kinds, (std::vector<lintrel::Kind>{"1", "2", "3"}));
  EXPECT_EQ(m.deal.fixKinds, (std::vector<lintrel::Kind>{"4", "4", "4", "4"}));
  ASSERT_EQ(m.drops.refillKinds.size(), 36u);
  for (const char* kind : {"1", "2", "3"})
    EXPECT_EQ(std::count(m.drops.refillKinds.begin(), m.drops.refillKinds.end(), kind), 12) << kind;
  EXPECT_EQ(m.drops.closingRefillKinds, (std::vector<lintrel::Kind>{"1", "2", "3", "4"}));
  EXPECT_EQ(m.drops.timings, lintrel::kNormalTimings);
  EXPECT_FALSE(m.drops.bombKind);
  EXPECT_FALSE(m.hasUnlockSwitch());
}

TEST_F(UnlockedTest, TheFirstRefillPlacesAPowerupOnARefilledCircleAndNoSecondWhileItStands) {
  openAndPlay();
  clearTopLine();
  device.wait(700);  // the first refill and the picture 1 ms later; the second refill found nothing to fill
  ASSERT_EQ(carrying().size(), 1u);
  lintrel::GridPiece& p = *carrying()[0];
  EXPECT_EQ(p.yPosition, 0);  // one of the three refilled circles
  EXPECT_TRUE(p.powerupType == "scissors" || p.powerupType == "fan" || p.powerupType == "speedup") << p.powerupType;
  EXPECT_EQ(p.imagePath, "assets/game/piece_" + p.pieceType + "_" + p.powerupType + ".png");
  EXPECT_FALSE(powerups()->firstRefillPending());

  // Every further refill while it stands places nothing, whatever it draws: a line of "2" in a
  // column away from it clears and refills, again and again.
  const lintrel::GridPiece* kept = &p;
  for (int round = 0; round < 4 && !kept->powerupType.empty(); ++round) {
    const int column = kept->xPosition == 4 ? 0 : 4;
    for (int y = 2; y <= 4; ++y) game().setNewImageForPiece(&at(column, y), "assets/game/piece_2.png", "2", "none");
    game().clearAfterMoves(false);
    device.wait(1300);
    if (kept->powerupType.empty()) break;  // a chain took it
    ASSERT_EQ(carrying(), std::vector<lintrel::GridPiece*>{const_cast<lintrel::GridPiece*>(kept)}) << round;
  }
}

TEST_F(UnlockedTest, AfterTimeUpNoPowerupIsPlacedAndAClearedOneDoesNotFire) {
  openAndPlay();
  device.runUntil(app.clock().nowMs() + 100000);
  ASSERT_NE(game().stageState(), StageState::notstarted);
  clearTopLine();
  at(3, 3).powerupType = "fan";
  game().removePieceAt(3, 3);
  device.wait(1300);
  EXPECT_EQ(device.sounds("powerupFanSound"), 0);
  EXPECT_TRUE(carrying().empty());
}

// Wherever scissors stand they reach the other eight cells of their row and column; the cutters
// that have cells to cross show. A fan takes the neighbours that are on the board.
TEST_F(UnlockedTest, EffectsReachTheirCellsFromCornersEdgesAndTheCentre) {
  struct Case {
    const char* powerup;
    int x, y;
    int sprites;  // cutters, or the fan
    int taken;
  } cases[] = {
      {"scissors", 0, 0, 2, 8}, {"scissors", 2, 0, 3, 8}, {"scissors", 2, 2, 4, 8},
      {"fan", 4, 4, 1, 3},      {"fan", 0, 2, 1, 5},      {"fan", 2, 2, 1, 8},
  };
  openAndPlay();
  for (const Case& c : cases) {
    game().loadLayout(kNoLines);
    game().showGrid();
    std::int64_t score = game().score();
    at(c.x, c.y).powerupType = c.powerup;
    game().removePieceAt(c.x, c.y);
    device.wait(100);
    EXPECT_EQ(namedInBoard(c.powerup == std::string("fan") ? "fan_sheet" : "scissors_"), c.sprites) << c.powerup << c.x << c.y;
    device.wait(2600);
    EXPECT_EQ(emptyCells(), 1 + c.taken) << c.powerup << c.x << c.y;
    EXPECT_EQ(game().score(), score + 200 * c.taken) << c.powerup << c.x << c.y;
    EXPECT_EQ(game().bonusTicksPending(), 0);
    EXPECT_EQ(namedInBoard("scissors_") + namedInBoard("fan_sheet"), 0);
    // Every emptied cell shows its tile until a refill fills it.
    EXPECT_EQ(app.module<lintrel::PlayHelper>().bgCells().size(), static_cast<std::size_t>(1 + c.taken));
  }
}

// Paused mid-cut, the cutters and the speed-up's sprite go out of sight with the board, so nothing
// of them flies over "Game Paused".
TEST_F(UnlockedTest, PausedMidCutTheEffectsHideWithTheBoard) {
  openAndPlay();
  game().loadLayout(kNoLines);
  game().showGrid();
  at(2, 2).powerupType = "scissors";
  game().removePieceAt(2, 2);
  at(4, 4).powerupType = "speedup";
  game().removePieceAt(4, 4);
  device.wait(300);
  ASSERT_EQ(namedInBoard("scissors_"), 4);
  ASSERT_EQ(namedInBoard("speedup"), 1);
  board()->pauseGame();
  device.wait(300);
  EXPECT_TRUE(device.shows("Game Paused"));
  EXPECT_FALSE(board()->hud().pieceLayer().visible);
  for (auto& child : board()->view().children()) {
    if (child.get() == &board()->hud().pieceLayer()) continue;
    for (const char* effect : {"scissors_", "speedup", "fan"}) {
      EXPECT_NE(child->name.rfind(effect, 0), 0u) << child->name << " stands outside the board's layer";
      if (child->kind() == eng::ObjectKind::Group) {
        EXPECT_EQ(testing_support::findNamed(static_cast<eng::Group&>(*child), "speedup"), nullptr);
      }
    }
  }
}

TEST_F(UnlockedTest, AFanBurstsItsOwnCellFirstAndScissorsSetOffAFanTheyReach) {
  openAndPlay();
  game().loadLayout(kNoLines);
  game().showGrid();
  at(0, 0).powerupType = "scissors";
  at(0, 3).powerupType = "fan";
  game().removePieceAt(0, 0);
  std::int64_t fired = app.clock().nowMs();
  while (!testing_support::findNamed(board()->view(), "fan burst") && app.clock().nowMs() < fired + 2000) app.step();
  EXPECT_EQ(device.sounds("powerupFanSound"), 1);
  EXPECT_EQ(emptyCells(), 9);
  // The picture in the fan's cell grows and fades; its neighbours go when it has.
  app.step(), app.step();
  eng::DisplayObject* burst = testing_support::findNamed(board()->view(), "fan burst");
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->xScale, 1);
  EXPECT_LT(burst->alpha, 1);
  device.wait(250);
  EXPECT_EQ(testing_support::findNamed(board()->view(), "fan burst"), nullptr);
  EXPECT_EQ(emptyCells(), 9 + 3);  // (1, 2), (1, 3), (1, 4); the rest of its neighbours were empty
}

TEST_F(UnlockedTest, ClearedCirclesGrowAndFadeWithoutTurning) {
  openAndPlay();
  game().loadLayout(kNoLines);
  game().showGrid();
  const std::string name = "piece " + std::to_string(at(2, 2).image);
  game().removePieceAt(2, 2);
  device.wait(250);
  eng::DisplayObject* ghost = testing_support::findNamed(board()->hud().pieceLayer(), name);
  ASSERT_NE(ghost, nullptr);
  EXPECT_GT(ghost->xScale, 1);
  EXPECT_LT(ghost->alpha, 1);
  EXPECT_FLOAT_EQ(ghost->rotation, 0);
}

// Overlapping speed-ups end in the pace of play; one still running at time-up ends there, and the
// Bonus Stage runs at its own pace.
TEST_F(UnlockedTest, SpeedupsRunFifteenSecondsAndGiveBackThePaceOfThePhase) {
  openAndPlay();
  game().loadLayout(kNoLines);
  game().showGrid();
  at(1, 1).powerupType = "speedup";
  game().removePieceAt(1, 1);
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  EXPECT_EQ(device.sounds("powerupSpeedupSound"), 0);
  EXPECT_NE(testing_support::findNamed(board()->view(), "speedup"), nullptr);
  device.wait(10000);
  at(3, 3).powerupType = "speedup";
  game().removePieceAt(3, 3);
  device.wait(14900);
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  device.wait(200);
  EXPECT_EQ(game().timings(), lintrel::kNormalTimings);
  EXPECT_EQ(testing_support::findNamed(board()->view(), "speedup"), nullptr);

  at(2, 2).powerupType = "speedup";
  game().removePieceAt(2, 2);
  while (game().stageState() == StageState::notstarted) app.step();
  EXPECT_EQ(game().timings(), lintrel::kBonusStageTimings);
  EXPECT_FALSE(powerups()->speedupRunning());
  EXPECT_EQ(testing_support::findNamed(board()->view(), "speedup"), nullptr);
}

TEST_F(UnlockedTest, RestartDuringACutAndASpeedupStartsAFreshGameLeftAlone) {
  openAndPlay();
  game().loadLayout(kNoLines);
  game().showGrid();
  at(2, 2).powerupType = "speedup";
  game().removePieceAt(2, 2);
  at(0, 0).powerupType = "scissors";
  game().removePieceAt(0, 0);
  device.wait(300);
  board()->pauseGame();
  device.wait(300);
  device.tapText("Restart");
  device.wait(600);
  ASSERT_EQ(device.current(), "playunlocked");
  device.wait(7200);
  ASSERT_TRUE(game().started());
  EXPECT_EQ(game().timings(), lintrel::kNormalTimings);
  EXPECT_TRUE(powerups()->firstRefillPending());
  const std::string dealt = game().printGrid();
  std::int64_t score = game().score();
  device.wait(16000);
  EXPECT_EQ(game().printGrid(), dealt);
  EXPECT_EQ(game().score(), score);
  EXPECT_EQ(game().timings(), lintrel::kNormalTimings);
}

}  // namespace
}  // namespace playtest
