// Whole games of both Patterns scenes on the screen: the texts, play through the touch screen, the
// two-press Finish or the clock, the summary and the score in scorespatterns alone.
#include "game/board/modes/patterns.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "pattern_player.hpp"

namespace playtest {
namespace {

// Drives the real scenes by touch. The key names the scene that board() looks up, so openBoard has
// to run before any other helper uses the board.
class PatternsSceneTest : public ::testing::Test {
 protected:
  PlayDevice device;
  std::string key = "playpatternsendless";

  void SetUp() override {
    playtest::registerBoards(device.app(), {"playpatternsendless", "playpatterns"});
  }

  std::int64_t openBoard(const std::string& sceneKey) {
    key = sceneKey;
    // Drops a copy of the scene that may still be loaded, so that every opening starts a new game.
    device.app().scenes().purgeScene(key);
    device.app().scenes().gotoScene(key, {.effect = "crossFade", .time = 200});
    // Read before the step, so the returned time is that of the scene change itself; the tests
    // count the 7200 ms until play from it.
    std::int64_t created = device.app().clock().nowMs();
    device.app().step();
    return created;
  }
  // Looked up afresh at each call and null once the scene is gone, so callers check it instead of
  // keeping the pointer across steps.
  PlayScene* board() { return dynamic_cast<PlayScene*>(device.app().scenes().loaded(key)); }

  void swipe(int x, int y, double dx, double dy) {
    lintrel::BoardPoint c = board()->game().grid().defs().centreOf(x, y);
    device.driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + dx),
                         static_cast<float>(c.y + dy), 100);
  }

  // Plays a move a second until untilMs or the summary, pressing Reset when the board has no fill
  // left for a while. Returns the patterns scored.
  int play(std::int64_t untilMs) {
    // A fixed seed makes the player choose the same way on every run.
    eng::Random player(5);
    int idle = 0, scored = 0;
    // Starting from 0 means that play has to begin with an unscored game, or the first look would
    // count a pattern that was scored earlier.
    std::int64_t last = 0;
    while (device.app().clock().nowMs() < untilMs && board() && !board()->summary().shown()) {
      device.app().step();
      PlayScene& b = *board();
      if (b.gamePaused() || device.app().clock().frame() % 30 != 0) continue;
      // The score is compared just before each move, so a pattern finished by the very last swipe
      // is not counted. The result is a lower bound, which is why the tests compare with at least.
      if (b.game().score() != last) last = b.game().score(), ++scored;
      bool useful = false;
      auto m = patternstest::pickPatternMove(b.game(), player, useful);
      idle = useful ? 0 : idle + 1;
      // Six moves in a row may be mere trades; the seventh is dropped and Reset pressed instead. A
      // board without any move is reset at once.
      if (!m || idle > 6) {
        device.tapCentre(*b.hud().boardButton());
        idle = 0;
        // Reset deals after 800 ms, so the next move is chosen on the new board.
        device.wait(1000);
        continue;
      }
      swipe(m->x, m->y, m->dx, m->dy);
    }
    return scored;
  }

  // The date differs from the one the device gives to a new score, so old and new entries cannot
  // be confused.
  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_F(PatternsSceneTest, AnEndlessGameEndsOnlyByTheMenusFinishAndLandsInScorespatterns) {
  nlohmann::json classicList = nlohmann::json::array({entry(4321)});
  device.putOnDisk("scores.json", {{"scores", classicList}, {"scorespatterns", nlohmann::json::array({entry(1000)})}});

  std::int64_t t0 = openBoard("playpatternsendless");
  ASSERT_NE(board(), nullptr);
  for (const char* text : {"Challenge Mode: Patterns", "Get Ready!", "Top: 1,000", "Pts:", "Reset", "Finish"})
    EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(board()->hud().boardButton()->isEnabled());
  device.runUntil(t0 + 7200);
  EXPECT_TRUE(board()->hud().boardButton()->isEnabled());
  EXPECT_TRUE(board()->hud().pauseButton().isEnabled());

  // Twice as long as an untouched timed game lasts, so a clock would have ended this one.
  EXPECT_GE(play(t0 + 400000), 2);
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(board()->summary().shown());  // no clock ends it
  EXPECT_EQ(board()->game().clock().tick, 0);
  std::int64_t score = board()->game().score();
  EXPECT_GT(score, 0);

  // The first of two presses: the button on the board only opens the pause menu, and the game ends
  // with the Finish in that menu.
  device.tapCentre(board()->hud().pauseButton());
  ASSERT_TRUE(board()->gamePaused());
  EXPECT_TRUE(device.shows("Game Paused"));
  EXPECT_FALSE(device.shows("Restart"));
  EXPECT_FALSE(board()->hud().boardButton()->isEnabled());
  device.tapText("Finish");  // the pause menu's: the HUD's is under the menu
  device.app().step();
  ASSERT_TRUE(board()->summary().shown());
  EXPECT_TRUE(device.shows("Game Complete"));
  EXPECT_FALSE(device.shows("Time's Up!"));

  nlohmann::json scores = device.onDisk("scores.json");
  // The new entry comes first only if the game reaches the 1000 already in the list, so the
  // player's seed has to yield at least that much.
  EXPECT_EQ(scores["scorespatterns"][0], (nlohmann::json{{"points", score}, {"date", "Mar 11, 2015"}}));
  EXPECT_EQ(scores["scores"], classicList);
  EXPECT_EQ(scores.size(), 2u);  // no other list is written
  EXPECT_EQ(device.quickPlayGames(), 1);
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Quick Play Patterns"});

  device.wait(15400);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(board(), nullptr);
}

TEST_F(PatternsSceneTest, ATimedGameEndsWithTheClockAndWritesTheSameList) {
  device.putOnDisk("scores.json", {{"scorespatterns", nlohmann::json::array({entry(1000)})}});
  std::int64_t t0 = openBoard("playpatterns");
  ASSERT_NE(board(), nullptr);
  EXPECT_TRUE(device.shows("Challenge Mode: Patterns"));
  // 190000 ms are 950 ticks, short of the 987 that end a game without bonus, so the summary cannot
  // be up yet.
  EXPECT_GE(play(t0 + 7200 + 190000), 1);
  ASSERT_NE(board(), nullptr);
  ASSERT_FALSE(board()->summary().shown());
  std::int64_t score = board()->game().score();

  // Restart sits in this game's pause menu; Continue goes on with the clock.
  device.tapCentre(board()->hud().pauseButton());
  EXPECT_TRUE(device.shows("Restart"));
  EXPECT_TRUE(device.shows("Main Menu"));
  device.tapText("Continue");
  device.app().step();

  int bonus = board()->game().bonusTicksTotal();
  // Start of play, then 200 ms for each tick including all bonus earned, then 2 seconds to make up
  // for the short pause.
  device.runUntil(t0 + 7200 + (987 + bonus) * 200 + 2000);
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  EXPECT_FALSE(device.shows("Time's Up!"));
  EXPECT_EQ(board()->game().score(), score);

  nlohmann::json scores = device.onDisk("scores.json");
  // The game may end on either side of 1000, so both orders are allowed for; on a tie the new
  // score goes first.
  nlohmann::json expected = score >= 1000 ? nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(1000)})
                                          : nlohmann::json::array({entry(1000), {{"points", score}, {"date", "Mar 11, 2015"}}});
  EXPECT_EQ(scores["scorespatterns"], expected);
  EXPECT_EQ(scores.size(), 1u);
  EXPECT_EQ(device.quickPlayGames(), 1);
}

TEST_F(PatternsSceneTest, RestartAndMainMenuOfTheTimedGameSaveAndCountNothing) {
  device.putOnDisk("scores.json", {{"scorespatterns", nlohmann::json::array({entry(1000)})}});
  std::int64_t t0 = openBoard("playpatterns");
  device.runUntil(t0 + 7200);
  device.tapCentre(board()->hud().pauseButton());
  device.tapText("Restart");
  device.wait(400);
  ASSERT_NE(board(), nullptr);
  EXPECT_TRUE(device.shows("Get Ready!"));
  // The restarted game has its own wait before play, which must pass before the pause button is
  // used again.
  device.wait(7200);
  device.tapCentre(board()->hud().pauseButton());
  device.tapText("Main Menu");
  device.wait(400);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(device.onDisk("scores.json")["scorespatterns"], nlohmann::json::array({entry(1000)}));
  // Null rather than 0: the counter was never written, because neither way out finished a game.
  EXPECT_TRUE(device.quickPlayGames().is_null());
}

}  // namespace
}  // namespace playtest
