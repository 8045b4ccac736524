// Whole career games on the career board through the touch screen: from the countdown to the booking
// and the way out, with and without Smart Assist, with the profile's revisions, and the ways of
// leaving a game unfinished.
#include <set>

#include "../modes/move_picker.hpp"
#include "game/board/career/career_game.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/helperoverlay.hpp"
#include "support/headless_device.hpp"
#include "support/stored_globals.hpp"

namespace playtest {
namespace {

constexpr const char* kBoard = "virarivi.playvirarivi";

class CareerSceneTest : public ::testing::Test {
 protected:
  PlayDevice device;
  eng::App& app = device.app();
  lintrel::Virarivi& lib = device.lib();
  int homeVisits = 0;

  void SetUp() override {
    playtest::registerBoards(app, {lintrel::scenes::careerBoard});
    lib.newProfile("Ada", "", lintrel::BadgeItem{});
    lib.setCurrentProfile("Ada");
    nlohmann::json doc = testing_support::storedGlobals(lib);
    doc["playedIntro"] = true;  // not the first career game on this device
    doc["seenControlsTooltips"] = true;
    doc["helperTooltipDisabled"] = true;  // the games start with their countdown
    testing_support::plantGlobals(lib, doc);
  }
  void addCareerHome() {
    app.scenes().registerScene("virarivi.virariviplaytype",
                               [this](eng::App& a) { return std::make_unique<StandInScene>(a, homeVisits); });
  }
  void setProfile(const char* key, nlohmann::json value) {
    lintrel::ProfileRef p = lib.getProfile("Ada");
    nlohmann::json stored = p->toJson();
    stored[key] = std::move(value);
    lib.saveProfile(stored);
  }

  PlayScene* board() { return dynamic_cast<PlayScene*>(app.scenes().loaded(kBoard)); }
  lintrel::CareerGame* career() {
    for (auto& extra : board()->extras())
      if (auto* c = dynamic_cast<lintrel::CareerGame*>(extra.get())) return c;
    return nullptr;
  }
  // Comes to the board as the Play Career door does, and waits for the end of the countdown.
  std::int64_t openAndPlay() {
    app.scenes().gotoScene(kBoard, {.effect = "fade", .time = 100});
    app.step();
    std::int64_t created = app.clock().nowMs();
    device.runUntil(created + 7200);
    return created;
  }
  // A move a second and the Unlock Switch whenever it is on, until the end panel shows; eachStep
  // looks at the board after every step.
  int playToEndPanel(const std::function<void()>& eachStep = {}) {
    eng::Random player(11);
    int moves = 0;
    while (app.clock().nowMs() < 400000 && board() && !(career()->endPanel() && career()->endPanel()->shown())) {
      app.step();
      if (!board()) break;
      if (eachStep) eachStep();
      PlayScene& b = *board();
      if (b.game().stageState() != lintrel::StageState::notstarted) continue;
      if (app.clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(b.game(), player)) {
          lintrel::BoardPoint c = b.game().grid().defs().centreOf(m->x, m->y);
          device.driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + m->dx),
                               static_cast<float>(c.y + m->dy), 100);
          ++moves;
        }
      if (b.hud().unlockSwitch()->isEnabled() && app.clock().frame() % 30 == 15)
        device.tapCentre(*b.hud().unlockSwitch());
    }
    return moves;
  }
  std::size_t pendingOf(const std::vector<eng::Owner>& owners) {
    std::size_t n = 0;
    for (eng::Owner o : owners) n += app.timers().pendingFor(o);
    return n;
  }
  std::vector<eng::Owner> ownersOfBoard() { return {board()->owner(), board()->game().owner()}; }
  long long gamesPlayed() { return lib.getProfile("Ada")->toJson().value("gamesPlayed", 0LL); }
};

TEST_F(CareerSceneTest, AWholeGameIsBookedOnceAndLeavesWithItsRecord) {
  openAndPlay();
  ASSERT_NE(board(), nullptr);
  for (const char* text : {"Career Level 1", "Top: 1,000", "Pts:"}) EXPECT_TRUE(device.shows(text)) << text;
  ASSERT_NE(career(), nullptr);
  EXPECT_TRUE(career()->smartAssist());
  EXPECT_EQ(board()->game().pointsPerPiece(), 180);

  EXPECT_GT(playToEndPanel(), 50);
  ASSERT_NE(board(), nullptr);
  lintrel::CareerGame& game = *career();
  ASSERT_TRUE(game.booked());
  const nlohmann::json record = game.record();
  EXPECT_EQ(record["gameType"], "solovirarivi");
  EXPECT_GT(record["preliminaryScore"].get<long long>(), 0);
  EXPECT_GE(record["bonusDropScore"].get<long long>(), 0);
  EXPECT_GT(record["totalMoves"].get<int>(), 50);
  // 494 ticks of 200 ms, and the bonus time the clears won.
  EXPECT_GE(record["endTimestamp"].get<long long>() - record["startTimestamp"].get<long long>(), 98);
  EXPECT_EQ(record["startTimeDate"], "03/11/2015 14:05");
  EXPECT_TRUE(record.contains("preliminaryExperience"));
  long long total = record["preliminaryScore"].get<long long>() + record["bonusDropScore"].get<long long>();
  EXPECT_EQ(board()->game().score(), total);
  for (std::string text : {std::string("Game Complete"), std::string("Final Score:"), lintrel::addCommas(total),
                           std::string("Experience:"), std::string("Zyn caps:"), std::string("Level Progress:"),
                           std::string("Opening game summary in 10 seconds"), std::string("Summary")})
    EXPECT_TRUE(device.shows(text)) << text;
  // The Bonus Stage's shade, title and counter went with the board: none shows through "Game
  // Complete", as the panel opens or half a second later (fading, they would still show).
  device.shoot("career_end_panel");
  for (int look = 0; look < 2; ++look, device.wait(500)) {
    EXPECT_FALSE(device.shows("Bonus Stage")) << look;
    for (const char* part : {"time-up overlay", "stage text", "drop counter"}) {
      eng::DisplayObject* shown = testing_support::findNamed(board()->view(), part);
      EXPECT_TRUE(!shown || !shown->effectivelyVisible()) << part << " at look " << look;
    }
  }
  EXPECT_FALSE(lib.soloPlay.qdwSoloPlayInProgress);

  // Booked once: the profile, the history and the career list each hold this one game.
  EXPECT_EQ(gamesPlayed(), 1);
  auto history = lib.getHistory("Ada");
  ASSERT_TRUE(history.has_value());
  EXPECT_EQ(history->size(), 1u);
  nlohmann::json career = device.onDisk("scores.json")["scoresvirarivi"];
  // The list takes the board's score (the profile has no point bonuses, so the booked total).
  EXPECT_TRUE(std::any_of(career.begin(), career.end(), [&](const nlohmann::json& e) { return e["points"] == total; }));
  const std::string profiles = device.rawOnDisk("profiles.json"), historyFile = device.rawOnDisk("solohistory.json"),
                    globalsFile = device.rawOnDisk("globals.json");
  board()->gameOver(board()->game().score());  // a second ending of the same game books nothing
  EXPECT_EQ(device.rawOnDisk("profiles.json"), profiles);
  EXPECT_EQ(device.rawOnDisk("solohistory.json"), historyFile);
  EXPECT_EQ(device.rawOnDisk("globals.json"), globalsFile);

  // Left alone, the panel counts down and leaves; without the summary screen in this build, the
  // board goes to the menu and says why.
  std::vector<eng::Owner> owners = ownersOfBoard();
  device.wait(10500);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(device.countLog("\"virarivi.gamesummary\" is not part of this build"), 1);
  EXPECT_EQ(lib.sceneHandoffs.gameDetails, record);
  EXPECT_EQ(pendingOf(owners), 0u);
  EXPECT_EQ(gamesPlayed(), 1);
}

TEST_F(CareerSceneTest, TheBoardHasItsOwnBackgroundAndTheSwitchComesBackWholeAfterItsRest) {
  openAndPlay();
  ASSERT_NE(board(), nullptr);
  auto* background = dynamic_cast<eng::Image*>(testing_support::findNamed(board()->view(), "board background"));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->path(), "assets/themes/material/play_background.png");
  EXPECT_EQ(background->x, 0);
  EXPECT_EQ(background->width(), eng::Display::kContentWidth);

  eng::Button& unlock = *board()->hud().unlockSwitch();
  ASSERT_TRUE(unlock.isEnabled());
  device.tapCentre(unlock);
  device.wait(1000);
  EXPECT_FALSE(unlock.isEnabled());
  EXPECT_NEAR(unlock.alpha, 0.15f, 0.01f);
  // The 3 s rest ends: at once enabled and fully opaque, with no fade to sit through.
  device.wait(2100);
  EXPECT_TRUE(unlock.isEnabled());
  EXPECT_FLOAT_EQ(unlock.alpha, 1.0f);
}

TEST_F(CareerSceneTest, AGameEndedWithoutZynCapsStillRefreshesTheBalanceTag) {
  const long long balance = lib.getZynCapsBalance();
  openAndPlay();
  ASSERT_NE(career(), nullptr);
  device.push().tags.clear();
  board()->gameOver(board()->game().score());  // ended before any refill could bring a cap
  ASSERT_TRUE(career()->booked());
  EXPECT_EQ(career()->zyncapsCollected(), 0);
  EXPECT_EQ(device.push().lastTag("zynCapBalance"), std::to_string(balance));
}

TEST_F(CareerSceneTest, WithoutSmartAssistAndWithRevisionsTheGameRunsLongerAndPaysTheFullPrice) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc["helperEnabled"] = false;
  testing_support::plantGlobals(lib, doc);
  setProfile("revisions", {{"extratime", 5}, {"dropspeed", 120}});
  std::int64_t created = openAndPlay();
  ASSERT_NE(career(), nullptr);
  EXPECT_FALSE(career()->smartAssist());
  EXPECT_FLOAT_EQ(career()->smartAssistSwitch()->alpha, 0.3f);
  EXPECT_EQ(board()->game().pointsPerPiece(), 200);
  EXPECT_EQ(board()->game().timings().moveTime, 320);

  playToEndPanel();
  ASSERT_TRUE(career()->booked());
  // 25 ticks of extra time: the clock ran at least 519 ticks of 200 ms from the end of the countdown.
  const nlohmann::json& record = career()->record();
  EXPECT_GE(record["endTimestamp"].get<long long>() - record["startTimestamp"].get<long long>(), 103);
  EXPECT_GT(app.clock().nowMs(), created + 7200 + 519 * 200);

  // The switch turns Smart Assist back on and saves it; a circle is then worth a tenth less.
  device.wait(10500);
  openAndPlay();
  device.tapCentre(*career()->smartAssistSwitch());
  EXPECT_TRUE(career()->smartAssist());
  EXPECT_EQ(board()->game().pointsPerPiece(), 180);
  EXPECT_EQ(testing_support::storedGlobals(lib)["helperEnabled"], true);
}

TEST_F(CareerSceneTest, NewGameAndTheBackKeyLeaveUnbookedAndNothingOfTheGameActsAfterwards) {
  addCareerHome();
  openAndPlay();
  device.wait(3000);
  std::vector<eng::Owner> owners = ownersOfBoard();
  device.tapCentre(board()->hud().pauseButton());
  device.tapText("New Game");
  device.wait(500);
  EXPECT_EQ(device.current(), "virarivi.virariviplaytype");
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(pendingOf(owners), 0u);

  openAndPlay();
  device.wait(3000);
  owners = ownersOfBoard();
  device.pressBack();
  device.wait(500);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(pendingOf(owners), 0u);
  int sounds = device.countLog("### sound");
  device.wait(120000);  // past the old clock's end and any end panel
  EXPECT_EQ(device.countLog("### sound"), sounds);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(gamesPlayed(), 0);
  EXPECT_FALSE(lib.getHistory("Ada").has_value());
  EXPECT_FALSE(device.onDisk("scores.json").contains("scoresvirarivi") &&
               device.onDisk("scores.json")["scoresvirarivi"].size() > 1);
}

// The start of a game: the Controls Intro once per installation, skipped or sat through, and the
// Smart Assist reminder every third game.
class CareerStartTest : public CareerSceneTest {
 protected:
  void SetUp() override {
    CareerSceneTest::SetUp();
    lintrel::registerHelperOverlay(app);
    nlohmann::json doc = testing_support::storedGlobals(lib);
    doc.erase("seenControlsTooltips");
    doc.erase("helperTooltipDisabled");
    testing_support::plantGlobals(lib, doc);
  }
  // Comes to the board and waits for its fade-in to end; returns when the board was created.
  std::int64_t open() {
    app.scenes().gotoScene(kBoard, {.effect = "fade", .time = 100});
    app.step();
    std::int64_t created = app.clock().nowMs();
    while (app.scenes().busy()) app.step();
    return created;
  }
  bool counting() { return device.shows("Get Ready!"); }
};

TEST_F(CareerStartTest, TheControlsIntroRunsOnceAndBeginsTheGameOnce) {
  std::int64_t created = open();
  EXPECT_EQ(testing_support::storedGlobals(lib)["seenControlsTooltips"], true);  // saved before the first callout
  EXPECT_TRUE(device.shows("Controls Intro"));
  EXPECT_TRUE(device.shows("It only takes 20 seconds."));
  EXPECT_FALSE(counting());
  device.runUntil(created + 1500);
  EXPECT_TRUE(device.shows("Unlocks all spaces and drops all Circles to the bottom of the board. Can only be used once "
                           "every three seconds."));
  device.runUntil(created + 20500);
  EXPECT_FALSE(counting());
  device.runUntil(created + 21500);
  EXPECT_TRUE(counting());
  EXPECT_FALSE(device.shows("Controls Intro"));
  device.runUntil(created + 40000);
  EXPECT_TRUE(board()->game().started());

  // The next game of the installation starts without it.
  device.pressBack();
  device.wait(500);
  open();
  EXPECT_FALSE(device.shows("Controls Intro"));
}

TEST_F(CareerStartTest, SkipWhileTheSecondCalloutShowsBeginsOneGame) {
  std::int64_t created = open();
  device.runUntil(created + 12500);
  EXPECT_TRUE(device.shows("Tap to enable or disable Smart Assist. Disabling Smart Assist awards 10% more points."));
  device.tapText("Skip");
  EXPECT_TRUE(counting());
  EXPECT_EQ(device.analyticsEvents().back(), "Skipped Controls Intro");
  device.runUntil(created + 20000);  // the countdown is over
  ASSERT_TRUE(board()->game().started());
  int beeps = device.sounds("countdownBeepSound");
  device.runUntil(created + 30000);  // the callout's own closing would have begun a game by now
  EXPECT_EQ(device.sounds("countdownBeepSound"), beeps);
}

TEST_F(CareerStartTest, TheReminderHoldsEveryThirdGameSixSeconds) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc["seenControlsTooltips"] = true;
  testing_support::plantGlobals(lib, doc);
  struct Case {
    long long gamesPlayed;
    bool assist;
    bool reminder;
  };
  for (const Case& c : {Case{0, true, true}, Case{3, true, true}, Case{4, true, false}, Case{6, false, false}}) {
    SCOPED_TRACE(c.gamesPlayed);
    setProfile("gamesPlayed", c.gamesPlayed);
    doc = testing_support::storedGlobals(lib);
    doc["helperEnabled"] = c.assist;
    testing_support::plantGlobals(lib, doc);
    std::int64_t created = open();
    EXPECT_EQ(counting(), !c.reminder);
    if (c.reminder) {
      device.runUntil(created + 1000);
      EXPECT_TRUE(device.shows("You can disable Smart Assist for 10% more points."));
      device.runUntil(created + 5900);
      EXPECT_FALSE(counting());
      device.runUntil(created + 6100);
      EXPECT_TRUE(counting());
    }
    device.pressBack();
    device.wait(1000);
  }
}

TEST_F(CareerStartTest, APauseBeforeTheCountdownHoldsTheStartUntilContinue) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc["seenControlsTooltips"] = true;
  testing_support::plantGlobals(lib, doc);
  std::int64_t created = open();  // the reminder holds the first game
  device.runUntil(created + 1000);
  lib.soloPlay.qdwSoloPlayPause();  // a match found meanwhile
  device.runUntil(created + 9000);
  EXPECT_TRUE(device.shows("Game Paused"));
  EXPECT_FALSE(counting());
  device.tapText("Continue");
  EXPECT_TRUE(counting());
  device.runUntil(app.clock().nowMs() + 7300);
  EXPECT_TRUE(board()->game().started());
}

TEST_F(CareerSceneTest, TheFirstGamesFirstRefillPlacesAZynCapCollectedWhenEmptiedAndCreditedAtTheEnd) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc.erase("playedIntro");  // the player's first career game
  testing_support::plantGlobals(lib, doc);
  openAndPlay();
  lintrel::BoardGame& game = board()->game();
  game.removePieceAt(2, 2);
  device.tapCentre(*board()->hud().unlockSwitch());
  device.wait(700);  // the refill, and the picture a moment later
  std::vector<const lintrel::GridPiece*> caps;
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y)
      if (game.grid().at(x, y)->powerupType == "zyncap") caps.push_back(game.grid().at(x, y));
  ASSERT_EQ(caps.size(), 1u);
  const lintrel::GridPiece& cap = *caps[0];
  EXPECT_EQ(cap.imagePath, "assets/game/piece_" + cap.pieceType + "_zyncap.png");

  long long balance = lib.getZynCapsBalance();
  game.removePieceAt(cap.xPosition, cap.yPosition);
  EXPECT_TRUE(cap.powerupType.empty());
  device.wait(600);  // the cap's flight
  EXPECT_EQ(device.sounds("zyncapEarnedSound"), 1);
  EXPECT_EQ(career()->zyncapsCollected(), 1);

  playToEndPanel();
  ASSERT_TRUE(career()->booked());
  EXPECT_GE(career()->zyncapsCollected(), 1);
  EXPECT_EQ(lib.getZynCapsBalance(), balance + career()->zyncapsCollected());
}

// Power-up pieces on the career board, fired by whatever empties them.
class CareerPowerupTest : public CareerSceneTest {
 protected:
  lintrel::BoardGame& game() { return board()->game(); }
  lintrel::GridPiece& at(int x, int y) { return *game().grid().at(x, y); }
  int emptyCells() {
    int n = 0;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) n += at(x, y).isEmpty() ? 1 : 0;
    return n;
  }
  int specials(bool caps) {
    int n = 0;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) {
        const std::string& p = at(x, y).powerupType;
        n += !p.empty() && (p == "zyncap") == caps ? 1 : 0;
      }
    return n;
  }
};

TEST_F(CareerPowerupTest, ScissorsCutTheirRowAndColumnAndSetOffAFanTheyReach) {
  openAndPlay();
  game().loadLayout({"5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  game().showGrid();
  at(0, 0).powerupType = "scissors";
  at(0, 3).powerupType = "fan";
  std::int64_t score = game().score();
  game().removePieceAt(0, 0);
  EXPECT_EQ(device.sounds("powerupScissorsSound"), 1);
  device.wait(1100);
  EXPECT_EQ(emptyCells(), 1);  // the cut is still under way
  device.wait(400);
  // Row 0 and column 0 (8 circles), then the fan at (0, 3): its neighbours not yet empty, (1, 2), (1, 3), (1, 4).
  EXPECT_EQ(device.sounds("powerupFanSound"), 1);
  EXPECT_EQ(emptyCells(), 9 + 3);
  EXPECT_EQ(game().score(), score + 180 * 11);  // each circle the effects took, at the circle's price
  EXPECT_EQ(game().bonusTicksPending(), 0);
  EXPECT_EQ(career()->record().value("bombs", 0), 0);  // counted at the booking
}

TEST_F(CareerPowerupTest, TheFirstRefillPlacesOnePowerupAndNoSecondWhileItStands) {
  openAndPlay();
  game().removePieceAt(1, 1);
  device.tapCentre(*board()->hud().unlockSwitch());
  device.wait(700);
  EXPECT_EQ(specials(false), 1);
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y)
      if (!at(x, y).powerupType.empty() && at(x, y).powerupType != "zyncap") {
        EXPECT_EQ(at(x, y).imagePath, "assets/game/piece_" + at(x, y).pieceType + "_" + at(x, y).powerupType + ".png");
      }
  // While it stands, no other power-up piece comes, whatever the chance.
  device.wait(3000);
  game().removePieceAt(4, 4);
  if (at(4, 4).isEmpty()) {
    device.tapCentre(*board()->hud().unlockSwitch());
    device.wait(1300);
  }
  EXPECT_LE(specials(false), 1);
}

TEST_F(CareerPowerupTest, ASpeedupRunsFifteenSecondsOfPlayAndGivesBackThePace) {
  openAndPlay();
  const lintrel::AnimTimings pace = game().timings();
  const int rest = game().dropRest();
  at(2, 2).powerupType = "speedup";
  game().removePieceAt(2, 2);
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  EXPECT_EQ(game().dropRest(), 100);
  device.wait(5000);
  device.tapCentre(board()->hud().pauseButton());
  device.wait(20000);  // the pause holds the speed-up
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  device.tapText("Continue");
  device.wait(9900);
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  device.wait(300);
  EXPECT_EQ(game().timings(), pace);
  EXPECT_EQ(game().dropRest(), rest);
}

TEST_F(CareerPowerupTest, NewGameWhileACutIsUnderWayLeavesTheNextBoardAlone) {
  addCareerHome();
  openAndPlay();
  at(2, 2).powerupType = "scissors";
  game().removePieceAt(2, 2);
  device.wait(300);
  device.tapCentre(board()->hud().pauseButton());
  device.tapText("New Game");
  device.wait(500);
  openAndPlay();
  const std::string dealt = game().printGrid();
  std::int64_t score = game().score();
  device.wait(2000);
  EXPECT_EQ(game().printGrid(), dealt);
  EXPECT_EQ(game().score(), score);
}

TEST_F(CareerPowerupTest, BoughtBonusesAreSpentOnTheNextGame) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc["powerupThisGame"] = true;
  doc["speedrunThisGame"] = true;
  doc["shuffleThisGame"] = true;
  testing_support::plantGlobals(lib, doc);
  openAndPlay();
  nlohmann::json after = testing_support::storedGlobals(lib);
  for (const char* key : {"powerupThisGame", "speedrunThisGame", "shuffleThisGame"})
    EXPECT_EQ(after[key], false) << key;
  EXPECT_EQ(game().timings(), lintrel::TurboTimings);
  EXPECT_EQ(game().dropRest(), 100);
  for (const char* icon : {"use_speedup_small", "use_powerup_small", "use_morph_small"}) {
    eng::DisplayObject* found = testing_support::findNamed(board()->view(), icon);
    ASSERT_NE(found, nullptr) << icon;
    EXPECT_FLOAT_EQ(found->alpha, 1) << icon;
  }
  // The shuffle re-rolls the board 10 s after the clock's start.
  const std::string before = game().printGrid();
  device.wait(10100);
  EXPECT_NE(game().printGrid(), before);
}

// The player's first career game with Constant Power, played by touch to the booking: every refill
// may bring a power-up, yet one stands at a time and none comes after time-up; every one fired is
// counted in the record, and the caps collected are credited.
TEST_F(CareerPowerupTest, AWholeGameWithForcedChancesPlacesOneAtATimeAndBooksWhatFired) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc.erase("playedIntro");
  doc["powerupThisGame"] = true;
  testing_support::plantGlobals(lib, doc);
  const long long balance = lib.getZynCapsBalance();
  openAndPlay();
  std::set<const lintrel::GridPiece*> atTimeUp;
  bool timeUpSeen = false, placedLate = false;
  int mostAtOnce = 0, placed = 0;
  const lintrel::GridPiece* last = nullptr;
  playToEndPanel([&] {
    const bool inPlay = game().stageState() == lintrel::StageState::notstarted;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) {
        const lintrel::GridPiece* p = &at(x, y);
        if (p->powerupType.empty() || p->powerupType == "zyncap") continue;
        if (inPlay && p != last) ++placed, last = p;
        if (!inPlay && !timeUpSeen) atTimeUp.insert(p);
        if (!inPlay && timeUpSeen && !atTimeUp.contains(p)) placedLate = true;
      }
    if (!inPlay) timeUpSeen = true;
    mostAtOnce = std::max(mostAtOnce, specials(false));
  });
  ASSERT_TRUE(career()->booked());
  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_GT(placed, 3);
  EXPECT_FALSE(placedLate);
  const int fired = device.sounds("powerupScissorsSound") + device.sounds("powerupFanSound") +
                    device.sounds("powerupSpeedupSound");
  EXPECT_GT(fired, 0);
  EXPECT_EQ(career()->record().value("bombs", -1), fired);
  EXPECT_GE(career()->zyncapsCollected(), 1);
  EXPECT_EQ(lib.getZynCapsBalance(), balance + career()->zyncapsCollected());
  EXPECT_EQ(testing_support::storedGlobals(lib)["powerupThisGame"], false);
}

TEST_F(CareerSceneTest, TheFirstCareerGameAsksForNotificationsAtItsEnd) {
  nlohmann::json doc = testing_support::storedGlobals(lib);
  doc.erase("playedIntro");
  testing_support::plantGlobals(lib, doc);
  openAndPlay();
  playToEndPanel();
  EXPECT_EQ(testing_support::storedGlobals(lib)["playedIntro"], true);
  EXPECT_TRUE(lib.sceneHandoffs.registerForNotifications);
}

}  // namespace
}  // namespace playtest
