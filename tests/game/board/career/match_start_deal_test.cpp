// One match start deals one board: the same seed gives the board and the falling events it gave
// before, on any device, so two devices of a match keep dealing alike.
#include <gtest/gtest.h>

#include "game/board/career/match_game.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "support/serverless_match.hpp"
#include "support/stored_globals.hpp"

namespace matchtest {
namespace {

using nlohmann::json;

constexpr const char* kBoard = "virarivi.playvirarivi";

class MatchStartDealTest : public ::testing::Test {
 protected:
  playtest::PlayDevice device;
  eng::App& app = device.app();

  void SetUp() override {
    playtest::registerBoards(app, {lintrel::scenes::careerBoard});
    auto& lib = device.lib();
    lib.newProfile("Ada", "", lintrel::BadgeItem{});
    lib.setCurrentProfile("Ada");
    json doc = testing_support::storedGlobals(lib);
    doc["playedIntro"] = true;
    doc["seenControlsTooltips"] = true;
    doc["helperTooltipDisabled"] = true;  // the game starts with its countdown
    testing_support::plantGlobals(lib, doc);
  }

  // A guest's Death Match started from the seed, its board opened as the start opens it.
  lintrel::PlayScene* openMatchBoard(double seed) {
    auto& service = app.module<lintrel::Multiplayer2>();
    service.findMatch(lintrel::S_multiDeathMatch, "casual", false, nullptr, nullptr, [](int, int) {});
    testing_support::fillRoom(service);
    testing_support::opponentStarts(service, seed);
    while (app.scenes().busy()) app.step();
    app.scenes().purgeScene(kBoard);
    lintrel::MatchStart start;
    start.seed = seed;
    start.gameType = lintrel::S_multiDeathMatch;
    app.scenes().gotoScene(kBoard, {.params = start.toParams()});
    app.step();
    return dynamic_cast<lintrel::PlayScene*>(app.scenes().loaded(kBoard));
  }
};

TEST_F(MatchStartDealTest, AStartDealsTheBoardAndTheEventsItDealtBefore) {
  struct Case {
    double seed;
    const char* dealt;
    const char* afterEvents;  // the board after 40 s of play untouched: the schedule's events fell on it
  };
  // Recorded from the game as it dealt before the start became one value.
  const Case cases[] = {
      {7,
       "\n\nGRID:\n[0,0:1]   [1,0:1]   [2,0:3]   [3,0:2]   [4,0:2]   \n\n[0,1:3]   [1,1:2]   [2,1:3]   [3,1:3]   [4,1:2]   \n\n[0,2:3]   [1,2:2]   [2,2:1]   [3,2:2]   [4,2:4]   \n\n[0,3:2]   [1,3:1]   [2,3:3]   [3,3:1]   [4,3:3]   \n\n[0,4:2]   [1,4:3]   [2,4:3]   [3,4:1]   [4,4:2]   \n\n",
       "\n\nGRID:\n[0,0:1]   [1,0:1]   [2,0:3]   [3,0:2]   [4,0:2]   \n\n[0,1:0]   [1,1:0]   [2,1:0]   [3,1:0]   [4,1:0]   \n\n[0,2:0]   [1,2:0]   [2,2:0]   [3,2:0]   [4,2:0]   \n\n[0,3:0]   [1,3:0]   [2,3:0]   [3,3:0]   [4,3:0]   \n\n[0,4:0]   [1,4:0]   [2,4:0]   [3,4:0]   [4,4:0]   \n\n"},
      {1426082700.0 / 18.0 * 22.0,
       "\n\nGRID:\n[0,0:1]   [1,0:1]   [2,0:3]   [3,0:1]   [4,0:1]   \n\n[0,1:2]   [1,1:3]   [2,1:3]   [3,1:1]   [4,1:1]   \n\n[0,2:1]   [1,2:1]   [2,2:2]   [3,2:2]   [4,2:3]   \n\n[0,3:2]   [1,3:2]   [2,3:1]   [3,3:1]   [4,3:2]   \n\n[0,4:4]   [1,4:2]   [2,4:1]   [3,4:3]   [4,4:2]   \n\n",
       "\n\nGRID:\n[0,0:0]   [1,0:0]   [2,0:3]   [3,0:1]   [4,0:0]   \n\n[0,1:0]   [1,1:0]   [2,1:3]   [3,1:1]   [4,1:0]   \n\n[0,2:0]   [1,2:0]   [2,2:2]   [3,2:2]   [4,2:0]   \n\n[0,3:0]   [1,3:0]   [2,3:1]   [3,3:1]   [4,3:0]   \n\n[0,4:0]   [1,4:0]   [2,4:1]   [3,4:3]   [4,4:0]   \n\n"},
      {20150311,
       "\n\nGRID:\n[0,0:3]   [1,0:2]   [2,0:2]   [3,0:1]   [4,0:2]   \n\n[0,1:1]   [1,1:3]   [2,1:3]   [3,1:2]   [4,1:1]   \n\n[0,2:2]   [1,2:1]   [2,2:1]   [3,2:2]   [4,2:1]   \n\n[0,3:3]   [1,3:3]   [2,3:2]   [3,3:1]   [4,3:2]   \n\n[0,4:3]   [1,4:1]   [2,4:2]   [3,4:2]   [4,4:3]   \n\n",
       "\n\nGRID:\n[0,0:0]   [1,0:0]   [2,0:0]   [3,0:0]   [4,0:2]   \n\n[0,1:0]   [1,1:0]   [2,1:0]   [3,1:0]   [4,1:0]   \n\n[0,2:0]   [1,2:0]   [2,2:0]   [3,2:0]   [4,2:0]   \n\n[0,3:0]   [1,3:3]   [2,3:2]   [3,3:1]   [4,3:0]   \n\n[0,4:0]   [1,4:1]   [2,4:2]   [3,4:2]   [4,4:0]   \n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    lintrel::PlayScene* board = openMatchBoard(c.seed);
    ASSERT_NE(board, nullptr);
    device.runUntil(app.clock().nowMs() + 7200);
    ASSERT_TRUE(board->game().started());
    EXPECT_EQ(board->game().printGrid(), c.dealt);
    device.runUntil(app.clock().nowMs() + 40000);
    EXPECT_EQ(board->game().printGrid(), c.afterEvents);
  }
}

}  // namespace
}  // namespace matchtest
