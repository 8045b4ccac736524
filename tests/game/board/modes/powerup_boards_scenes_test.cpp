// Whole games of the boards built on Colorless on their own screens, played through the touch screen
// to the summary: the mode's texts, only its pictures and power-ups, and the score in its own list.
#include <regex>

#include "powerup_boards_support.hpp"

namespace powerupboards {
namespace {

// Runs one parameterized game per row: seeds the score lists, opens the board, plays it by touch
// to the summary, then checks what the device noted during play against the row, and the score
// file and analytics after it. The order matters, since pictures and power-ups are gathered only
// while playToSummary steps the app.
struct PowerupScene {
  const char* key;
  const char* title;
  const char* ruleLine;
  const char* listKey;
  const char* analyticsEvent;
  std::set<std::string> powerups;  // what its refills may place
  const char* tone;                // "_bw" for black-and-white circles, "" for colour
  std::int64_t finishAfterMs;      // a game without a clock: the player finishes it after this long
  int leastMoves;                  // a move a second
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then name the scene key instead of dumping bytes.
void PrintTo(const PowerupScene& mode, std::ostream* os) { *os << mode.key; }

// A finishAfterMs of 0 means the game ends by its own clock. Endless plays 150 s at a move a
// second, so at most about 150 moves before Finish; 140 leaves room for seconds without one.
const PowerupScene kScenes[] = {
    {"playcolorless", "Challenge Mode: Colorless", "Same rules as Career mode.", "scorescolorless",
     "Quick Play Colorless", {"scissors", "fan"}, "_bw", 0, 90},
    {"playspeedrun", "Challenge Mode: Speed Run", "You have 30 seconds.", "scoresspeedrun", "Quick Play Speed Run",
     {"scissors", "fan"}, "", 0, 20},
    {"playendless", "Challenge Mode: Endless", "Hit the Pause button to finish.", "scoresendless",
     "Quick Play Endless", {"scissors", "fan", "speedup"}, "", 150000, 140},
};

// "scores" belongs to no scene here, so it must come through every game unchanged.
const char* const kAllLists[] = {"scores", "scorescolorless", "scoresspeedrun", "scoresendless"};

class PowerupSceneTest : public ::testing::TestWithParam<PowerupScene> {
 protected:
  PowerupBoardDevice device;
};

TEST_P(PowerupSceneTest, AWholeGameShowsOnlyTheModesPicturesAndLandsInItsOwnListOnly) {
  const PowerupScene& mode = GetParam();
  nlohmann::json doc;
  for (const char* key : kAllLists) doc[key] = nlohmann::json::array({scoreEntry(1234), scoreEntry(50)});
  device.putOnDisk("scores.json", doc);

  std::int64_t t0 = device.open(mode.key);
  ASSERT_NE(device.board(), nullptr);
  for (const char* text : {mode.title, "Get Ready!", mode.ruleLine, "Top: 1,234"})
    EXPECT_TRUE(device.shows(text)) << text;
  device.runUntil(t0 + 7200);
  // The first call returns at its time limit with the game still running, hence the check that no
  // summary shows. Finish then ends play, and the call below carries on to the summary; moves adds
  // up over both.
  if (mode.finishAfterMs > 0) {
    device.playToSummary(mode.finishAfterMs);
    ASSERT_FALSE(device.board()->summary().shown());
    device.tapCentre(device.board()->hud().pauseButton());
    device.tapText("Finish");
  }
  device.playToSummary();
  // playToSummary also returns when its limit passes or the board is gone, so both are ruled out
  // before the board is used.
  ASSERT_NE(device.board(), nullptr);
  ASSERT_TRUE(device.board()->summary().shown());
  EXPECT_GE(device.moves, mode.leastMoves);

  EXPECT_FALSE(device.powerupsSeen.empty());
  for (const std::string& p : device.powerupsSeen) EXPECT_TRUE(mode.powerups.count(p)) << p;
  // With tone "_bw", piece_3_bw_fan.png matches and piece_3.png does not; with "" it is the other
  // way round for piece_3_bw.png.
  const std::regex circle(std::string("assets/game/piece_[1-4]") + mode.tone + "(_(scissors|fan|speedup))?\\.png");
  for (const std::string& path : device.picturesSeen) {
    if (path.rfind("assets/game/piece_", 0) == 0 && path != "assets/game/piece_empty.png") {
      EXPECT_TRUE(std::regex_match(path, circle)) << path;
    }
  }

  for (const char* label : {"Share Score", "Continue"}) {
    eng::Text* text = testing_support::findText(device.board()->view(), label);
    ASSERT_NE(text, nullptr) << label;
    EXPECT_EQ(text->fontSize(), 45) << label;
  }
  std::int64_t score = device.game().score();
  // Above 50, the new entry has only two possible places: 900 goes between 1234 and 50, while 1234
  // or more goes first, ahead of an equal older entry.
  EXPECT_GT(score, 50);
  EXPECT_EQ(device.app().timers().pendingFor(device.game().owner()), 0u);
  device.wait(5000);
  EXPECT_EQ(device.game().score(), score);  // fixed under the summary

  const nlohmann::json today = {{"points", score}, {"date", "Mar 11, 2015"}};
  nlohmann::json scores = device.onDisk("scores.json");
  for (const char* key : kAllLists) {
    if (std::string(key) == mode.listKey)
      EXPECT_EQ(scores[key], score >= 1234 ? nlohmann::json::array({today, scoreEntry(1234), scoreEntry(50)})
                                           : nlohmann::json::array({scoreEntry(1234), today, scoreEntry(50)}));
    else
      EXPECT_EQ(scores[key], doc[key]) << key;
  }
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{mode.analyticsEvent});
  EXPECT_EQ(device.quickPlayGames(), 1);
  // With the 5000 ms above, 15.4 s under the summary without a touch lead back to the modes page.
  device.wait(10400);
  EXPECT_EQ(device.current(), "modes");
}

INSTANTIATE_TEST_SUITE_P(Modes, PowerupSceneTest, testing::ValuesIn(kScenes));

}  // namespace
}  // namespace powerupboards
