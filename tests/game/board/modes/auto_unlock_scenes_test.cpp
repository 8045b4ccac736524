// Whole games of the auto-unlock modes on their own board screens: the mode's texts, play through
// the touch screen to the summary, the running score as the mode writes it, and the score in the
// mode's own list of scores.json only.
#include "engine/audio/audio.hpp"
#include "game/board/board_layout.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"
#include "move_picker.hpp"

namespace playtest {
namespace {

struct AutoUnlockScene {
  const char* key;
  const char* title;
  const char* ruleLine;
  const char* listKey;
  const char* analyticsEvent;
  bool commas;
  std::int64_t leastScore;  // what the simple player always beats
};

void PrintTo(const AutoUnlockScene& mode, std::ostream* os) { *os << mode.key; }

const AutoUnlockScene kScenes[] = {
    {"playsuperg", "Challenge Mode: Super-G", "6 colors with auto-drop", "scoressuperg", "Quick Play SuperG", true, 1234},
    {"playturbo6", "Challenge Mode: Turbo-6", "6 colors with auto-drop", "scoresturbo6", "Quick Play Turbo-6", true, 1234},
    {"playcrazyg", "Challenge Mode: Crazy-G", "14 colors with auto-unlock", "scorescrazyg", "Quick Play CrazyG",
     false, 1234},
    {"playturbo14", "Challenge Mode: Turbo-14", "14 colors with auto-unlock", "scoresturbo14", "Quick Play Turbo-14",
     false, 1234},
    {"playrowlumns", "Challenge Mode: Rowlumns", "Eliminate Circles by full \nrows and columns.", "scoresrowlumns",
     "Quick Play Rowlumns", false, 0},
};

const char* const kAllLists[] = {"scores",        "scoressuperg",  "scoresturbo6",
                                 "scorescrazyg",  "scoresturbo14", "scoresrowlumns"};

class AutoUnlockSceneTest : public ::testing::TestWithParam<AutoUnlockScene> {
 protected:
  PlayDevice device;

  void SetUp() override { playtest::registerBoards(device.app(), playtest::kAutoUnlockBoards); }

  PlayScene* board() { return device.board(); }
  std::int64_t openBoard() { return device.openBoard(GetParam().key); }

  // A move a second, judged by the mode's own table, to the summary.
  int playToSummary() {
    eng::Random player(11);
    int moves = 0;
    while (device.app().clock().nowMs() < 400000 && board() && !board()->summary().shown()) {
      device.app().step();
      PlayScene& b = *board();
      if (b.game().stageState() != lintrel::StageState::notstarted) continue;
      if (device.app().clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(b.game(), player)) device.swipe(m->x, m->y, m->dx, m->dy), ++moves;
    }
    return moves;
  }

  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_P(AutoUnlockSceneTest, AWholeGameLandsInTheModesOwnListOnly) {
  const AutoUnlockScene& mode = GetParam();
  nlohmann::json doc;
  for (const char* key : kAllLists) doc[key] = nlohmann::json::array({entry(1234), entry(50)});
  device.putOnDisk("scores.json", doc);

  std::int64_t t0 = openBoard();
  ASSERT_NE(board(), nullptr);
  // No power-up or board event acts here: the board carries no event controller.
  EXPECT_EQ(lintrel::events::EventController::of(*board()), nullptr);
  for (const char* text : {mode.title, "Get Ready!", mode.ruleLine, "Top: 1,234"})
    EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(device.shows("Unlock"));
  device.runUntil(t0 + 7200);
  EXPECT_FALSE(device.shows(mode.ruleLine));

  EXPECT_GT(playToSummary(), 50);
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  std::int64_t score = board()->game().score();
  EXPECT_GE(score, mode.leastScore);
  EXPECT_EQ(board()->hud().scoreText().text(),
            mode.commas ? lintrel::addCommas(static_cast<long long>(score)) : std::to_string(score));
  // Nothing of the game acts under the summary.
  EXPECT_EQ(device.app().timers().pendingFor(board()->game().owner()), 0u);

  nlohmann::json scores = device.onDisk("scores.json");
  for (const char* key : kAllLists) {
    if (std::string(key) == mode.listKey)
      EXPECT_EQ(scores[key],
                nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(1234), entry(50)}));
    else
      EXPECT_EQ(scores[key], doc[key]) << key;
  }
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{mode.analyticsEvent});

  device.wait(15400);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(board(), nullptr);
}

// Restart from a first game plays on under "playrowlumns2", and from there under it again, each
// time with a new deal and countdown.
TEST(RowlumnsScenes, RestartPlaysOnUnderTheSecondKey) {
  PlayDevice device;
  playtest::registerBoards(device.app(), playtest::kAutoUnlockBoards);
  auto& scenes = device.app().scenes();
  scenes.purgeScene("playrowlumns");
  scenes.gotoScene("playrowlumns", {.effect = "crossFade", .time = 200});
  device.wait(7500);
  const eng::Scene* before = nullptr;
  for (int restart = 0; restart < 2; ++restart) {
    auto* board = dynamic_cast<PlayScene*>(scenes.current());
    ASSERT_NE(board, nullptr);
    board->pauseGame();
    device.wait(300);
    device.tapText("Restart");
    device.wait(600);
    EXPECT_EQ(device.current(), "playrowlumns2");
    EXPECT_NE(scenes.current(), before);
    EXPECT_NE(scenes.current(), board);
    EXPECT_TRUE(device.shows("Get Ready!"));
    before = scenes.current();
    device.wait(7500);
  }
}

// The way out (here the pause menu's "Main Menu") clicks on the board channel on the fourteen-colour
// boards and Rowlumns, on the interface channel on the others.
TEST(AutoUnlockExits, TheWayOutClicksOnTheModesOwnChannel) {
  struct Case {
    const char* key;
    bool boardChannel;
  } cases[] = {{"playsuperg", false},  {"playturbo6", false},   {"playcrazyg", true},
               {"playturbo14", true},  {"playrowlumns", true},  {"playunlocked", false}};
  for (const Case& c : cases) {
    PlayDevice device;
    playtest::registerBoards(device.app(), playtest::kAutoUnlockBoards);
    device.app().scenes().gotoScene(c.key, {.effect = "crossFade", .time = 200});
    device.wait(7500);
    auto* board = dynamic_cast<PlayScene*>(device.app().scenes().current());
    ASSERT_NE(board, nullptr) << c.key;
    board->pauseGame();
    device.wait(3000);  // the pause click is over
    auto& sounds = device.app().module<lintrel::Sounds>();
    auto& audio = device.app().audio();
    ASSERT_FALSE(audio.isChannelActive(sounds.userChannel) || audio.isChannelActive(sounds.gameChannel)) << c.key;
    int clicks = device.clicks();
    device.tapText("Main Menu");
    EXPECT_EQ(device.clicks(), clicks + 1) << c.key;
    EXPECT_EQ(audio.isChannelActive(sounds.gameChannel), c.boardChannel) << c.key;
    EXPECT_EQ(audio.isChannelActive(sounds.userChannel), !c.boardChannel) << c.key;
  }
}

INSTANTIATE_TEST_SUITE_P(AutoUnlock, AutoUnlockSceneTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace playtest
