// Whole games of Expert and Blocks on their own board screens: the mode's texts, play through the
// touch screen to the summary, and the score in the mode's own list of scores.json.
#include "game/board/board_layout.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "move_picker.hpp"

namespace playtest {
namespace {

struct ModeScene {
  const char* key;
  const char* title;
  const char* ruleLine;
  const char* listKey;
  const char* analyticsEvent;
};

void PrintTo(const ModeScene& mode, std::ostream* os) { *os << mode.key; }

const ModeScene kModeScenes[] = {
    {"playexpert", "Challenge Mode: Expert", "X circles are immovable.",
     "scoresexpert", "Quick Play Expert"},
    {"playblocks", "Challenge Mode: Blocks", "Clear circles in 2 by 2 blocks.",
     "scoresblocks", "Quick Play Blocks"},
};

class ModeSceneTest : public ::testing::TestWithParam<ModeScene> {
 protected:
  PlayDevice device;

  void SetUp() override { playtest::registerBoards(device.app(), {GetParam().key}); }

  PlayScene* board() { return device.board(); }
  std::int64_t openBoard() { return device.openBoard(GetParam().key); }

  // Plays a move a second and presses the Unlock Switch whenever it is on, to the summary.
  int playToSummary() {
    eng::Random player(11);
    int moves = 0;
    while (device.app().clock().nowMs() < 300000 && board() && !board()->summary().shown()) {
      device.app().step();
      PlayScene& b = *board();
      if (b.game().stageState() != lintrel::StageState::notstarted) continue;
      if (device.app().clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(b.game(), player)) device.swipe(m->x, m->y, m->dx, m->dy), ++moves;
      if (b.hud().unlockSwitch()->isEnabled() && device.app().clock().frame() % 30 == 15)
        device.tapCentre(*b.hud().unlockSwitch());
    }
    return moves;
  }

  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_P(ModeSceneTest, AWholeGameLandsInTheModesOwnListAndLeavesClassicsAlone) {
  const ModeScene& mode = GetParam();
  nlohmann::json classicList = nlohmann::json::array({entry(4321), entry(1000)});
  device.putOnDisk("scores.json", {{"scores", classicList}, {mode.listKey, nlohmann::json::array({entry(50)})}});

  std::int64_t t0 = openBoard();
  ASSERT_NE(board(), nullptr);
  for (const char* text : {mode.title, "Get Ready!", mode.ruleLine, "Top: 50"}) EXPECT_TRUE(device.shows(text)) << text;
  device.runUntil(t0 + 7200);
  EXPECT_FALSE(device.shows(mode.ruleLine));

  EXPECT_GT(playToSummary(), 50);
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  std::int64_t score = board()->game().score();
  EXPECT_GT(score, 50);
  EXPECT_EQ(board()->hud().scoreText().text(), lintrel::addCommas(static_cast<long long>(score)));

  nlohmann::json scores = device.onDisk("scores.json");
  EXPECT_EQ(scores[mode.listKey], nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(50)}));
  EXPECT_EQ(scores["scores"], classicList);
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{mode.analyticsEvent});

  // Left alone, the summary returns to the mode page; the next game shows the new best.
  device.wait(15400);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(board(), nullptr);
  openBoard();
  EXPECT_TRUE(device.shows("Top: " + lintrel::addCommas(static_cast<long long>(score))));
}

INSTANTIATE_TEST_SUITE_P(ExpertAndBlocks, ModeSceneTest, ::testing::ValuesIn(kModeScenes),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace playtest
