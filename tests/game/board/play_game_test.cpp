// Whole games on the board screen: moves and the Unlock Switch through the touch screen, the summary,
// the top-ten list in scores.json and the count of quick-play games.
#include "engine/audio/audio.hpp"
#include "game/board/board_texts.hpp"
#include "game/libraries/virariviui/share_score.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "play_test_support.hpp"

namespace playtest {
namespace {

// Two moves that each complete a line of three: the "1" at (3, 0) to the west, the "3" at (2, 3)
// to the south.
const std::vector<std::string> kTwoMoves = {
    "1 1 2 1 9",
    "10 11 12 13 14",
    "6 7 8 9 5",
    "11 12 3 14 10",
    "7 3 9 3 6",
};

// Each test gets its own PlayDevice, so scores and the game count start as on a fresh install
// unless the test writes them itself.
class PlayGameTest : public ::testing::Test {
 protected:
  PlayDevice device;

  // A board of the given rows, played from the end of the countdown.
  PlayScene& play(const std::vector<std::string>& rows) {
    // The countdown takes 7200 ms from the board's creation. The rows are loaded while it still
    // runs, so play starts on the known layout and a move can be made as soon as this returns.
    std::int64_t t0 = device.openBoard();
    PlayScene& board = device.scene();
    EXPECT_TRUE(board.game().loadLayout(rows));
    device.runUntil(t0 + 7200);
    return board;
  }
  nlohmann::json classicList() { return device.onDisk("scores.json").value("scores", nlohmann::json()); }
  // Dated ten days before the device clock's Mar 11, so an entry put there by a test can be told
  // from one the game adds.
  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_F(PlayGameTest, AWholeGameEndsInTheSummaryAndTheTopTenList) {
  PlayScene& board = play(kTwoMoves);
  EXPECT_TRUE(device.shows("Top: 1,000"));  // the default list of a fresh install

  // The finger lifts 60 px west of the centre, less than half the 149 px between cell centres, and
  // the trade still happens: row 0 becomes 1 1 1 2 9.
  device.swipe(3, 0, -60, 0);
  EXPECT_EQ(board.game().score(), 600);
  EXPECT_EQ(device.sounds("singleScoreSound"), 1);
  device.wait(300);
  EXPECT_TRUE(device.shows("600"));
  device.swipe(2, 3, 0, 60);
  EXPECT_EQ(board.game().score(), 1200);
  device.wait(600);
  EXPECT_TRUE(device.shows("1,200"));

  device.tapCentre(*board.hud().unlockSwitch());
  EXPECT_EQ(device.sounds("dropSwitchSound"), 1);
  EXPECT_FALSE(board.hud().unlockSwitch()->isEnabled());
  device.wait(1300);
  ASSERT_NE(board.hud().statusLine(), nullptr);
  // rfind from position 0 tests for a prefix; the bonus amount behind it is left open.
  EXPECT_EQ(board.hud().statusLine()->text().rfind("Gravity Bonus ", 0), 0u);

  device.runToSummary();
  ASSERT_TRUE(board.summary().shown());
  std::int64_t score = board.game().score();
  // The drop and the Bonus Stage may add to the 1,200 of the two moves, so from here the checks
  // use the score as read, not a fixed number.
  EXPECT_GE(score, 1200);
  EXPECT_EQ(board.hud().scoreText().text(), lintrel::addCommas(static_cast<long long>(score)));
  for (const char* text : {"Game Complete", "Share Score", "Continue", "Returning to Challenge Modes menu in 15 seconds"})
    EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(board.hud().pieceLayer().visible);
  EXPECT_EQ(device.sounds("highScoreSound"), 1);
  EXPECT_FALSE(device.app().audio().isChannelActive(device.app().module<lintrel::Sounds>().playMusicChannel));

  nlohmann::json list = classicList();
  ASSERT_EQ(list.size(), 2u);
  // The file keeps the best first. A score of 1,500 would stand at index 0 above the default
  // 1,000; one of exactly 1,000 is expected second.
  EXPECT_EQ(list[0]["points"], std::max<std::int64_t>(score, 1000));
  EXPECT_EQ(list[score > 1000 ? 0 : 1], (nlohmann::json{{"points", score}, {"date", "Mar 11, 2015"}}));
  EXPECT_EQ(device.quickPlayGames(), 1);
  EXPECT_EQ(device.push().lastTag("quickPlayGames"), "1");
  EXPECT_FALSE(device.lib().soloPlay.qdwSoloPlayInProgress);
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Quick Play Classic"});

  // The summary left alone returns to the mode page, the first exit since the app started.
  device.wait(15400);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(device.board(), nullptr);  // rebuilt on the next visit
}

TEST_F(PlayGameTest, TheSummaryCountsDownFromFifteenSecondsAndLeavesAtTheFifteenth) {
  PlayScene& board = play(kQuietBoard);
  device.runToSummary();
  ASSERT_TRUE(board.summary().shown());
  // runToSummary stops at the frame that shows the summary, so the seconds are counted from here.
  std::int64_t opened = device.app().clock().nowMs();
  for (int second = 1; second <= 14; ++second) {
    device.runUntil(opened + second * 1000);
    EXPECT_EQ(board.summary().countdownLine()->text(),
              "Returning to Challenge Modes menu in " + std::to_string(15 - second) + " seconds.");
  }
  EXPECT_EQ(device.current(), "play");
  // The extra 40 ms is a little more than one frame of 1/30 s, leaving room for the scene change
  // after the fifteenth second.
  device.runUntil(opened + 15000 + 40);
  EXPECT_EQ(device.current(), "modes");

  // The next game's summary starts from the beginning again.
  device.openBoard();
  // openBoard purges the old scene, so the earlier board reference must not be used from here on.
  PlayScene& next = device.scene();
  device.runToSummary();
  EXPECT_EQ(next.summary().countdownLine()->text(), "Returning to Challenge Modes menu in 15 seconds");
  // The counter holds the number the next second will show, hence 14 while the line still reads
  // 15.
  EXPECT_EQ(next.summary().summaryCountdown(), 14);
}

TEST_F(PlayGameTest, ShareScoreStopsTheCountdownAndTheSummaryStaysUntilContinue) {
  PlayScene& board = play(kQuietBoard);
  device.runToSummary();
  device.wait(3000);
  ASSERT_TRUE(device.shows("Returning to Challenge Modes menu in 12 seconds."));
  device.tapText("Share Score");
  EXPECT_FALSE(board.summary().counting());
  // No return will come, so the line promises none.
  EXPECT_FALSE(device.shows("Returning to Challenge Modes menu in 12 seconds."));
  EXPECT_FALSE(board.summary().countdownLine()->visible);
  EXPECT_NE(device.app().module<lintrel::ScoreSharing>().confirmRemoveDialogGroup(), nullptr);
  // Four times the full countdown, so one that was merely delayed would have left by now.
  device.wait(60000);
  EXPECT_EQ(device.current(), "play");
  device.tapText("Cancel");
  device.tapText("Continue");
  device.app().step();
  EXPECT_EQ(device.current(), "modes");
}

TEST_F(PlayGameTest, TheTopLineShowsTheBestOfTheListAndZeroForAnEmptyList) {
  struct Case {
    nlohmann::json list;
    std::string top;
  };
  const std::vector<Case> cases = {
      {nlohmann::json::array({entry(3000), entry(12345), entry(7)}), "Top: 12,345"},
      {nlohmann::json::array(), "Top: 0"},
      {nullptr, "Top: 0"},  // no list under the key
      {nlohmann::json::array({{{"points", "lots"}}, entry(40)}), "Top: 40"},
  };
  for (const Case& c : cases) {
    // The 99,999 under another mode's key must not reach this board's top line.
    nlohmann::json doc = {{"scoresexpert", nlohmann::json::array({entry(99999)})}};
    // A null case leaves the key out of the document, unlike the empty array of the case before
    // it.
    if (!c.list.is_null()) doc["scores"] = c.list;
    device.putOnDisk("scores.json", doc);
    device.openBoard();
    EXPECT_TRUE(device.shows(c.top)) << c.list.dump();
    device.pressBack();
  }
}

TEST_F(PlayGameTest, AScoreBelowAFullListsLowestEntryLeavesTheFileAsItWas) {
  nlohmann::json full = nlohmann::json::array();
  // Ten entries from 11,000 down to 2,000, best first, so the 0 of an untouched quiet board is
  // below the lowest.
  for (int i = 10; i >= 1; --i) full.push_back(entry(1000 + i * 1000));
  device.putOnDisk("scores.json", {{"scores", full}, {"scoresexpert", nlohmann::json::array()}});
  // Kept as raw text, so even a rewrite of the same entries in another format would show.
  std::string before = device.rawOnDisk("scores.json");
  PlayScene& board = play(kQuietBoard);
  device.runToSummary();
  ASSERT_TRUE(board.summary().shown());
  EXPECT_EQ(board.game().score(), 0);
  EXPECT_EQ(device.rawOnDisk("scores.json"), before);
  EXPECT_EQ(device.quickPlayGames(), 1);  // counted all the same
}

TEST_F(PlayGameTest, AnyScoreEntersAListOfFewerThanTenAndOnlyThisBoardsListIsRewritten) {
  device.putOnDisk("scores.json", {{"scores", nlohmann::json::array({entry(1000)})},
                                   {"scoresexpert", nlohmann::json::array({entry(5), entry(4)})}});
  PlayScene& board = play(kQuietBoard);
  device.runToSummary();
  ASSERT_TRUE(board.summary().shown());
  nlohmann::json doc = device.onDisk("scores.json");
  // One entry leaves nine places free, so even 0 enters. It stands after the 1,000 and is dated by
  // the device clock.
  EXPECT_EQ(doc["scores"], (nlohmann::json::array({entry(1000), {{"points", 0}, {"date", "Mar 11, 2015"}}})));
  EXPECT_EQ(doc["scoresexpert"], (nlohmann::json::array({entry(5), entry(4)})));
}

}  // namespace
}  // namespace playtest
