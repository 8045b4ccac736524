// Every board mode started, restarted in the middle of play and left: nothing of a game outlives it,
// neither its timers, nor its glue, nor the board slots it filled.
#include "game/board/modes/move_picker.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"

namespace playtest {
namespace {

struct BoardScene {
  const char* key;
  bool onTheDevice;  // the device has it already
};

void PrintTo(const BoardScene& b, std::ostream* os) { *os << b.key; }

const BoardScene kBoards[] = {
    {"play", true},          {"playexpert", false},   {"playblocks", false},
    {"playglue", false},     {"playpatterns", false}, {"playpatternsendless", false},
};

constexpr std::int64_t kCountdownMs = 7200;

class BoardLifecycleTest : public ::testing::TestWithParam<BoardScene> {
 protected:
  PlayDevice device;
  eng::App& app = device.app();

  void SetUp() override {
    if (!GetParam().onTheDevice) registerBoards(app, {GetParam().key});
  }

  PlayScene* board() { return dynamic_cast<PlayScene*>(app.scenes().loaded(GetParam().key)); }
  void settle() {
    while (app.scenes().busy()) app.step();
  }
  std::size_t pendingOf(const std::vector<eng::Owner>& owners) {
    std::size_t n = 0;
    for (eng::Owner o : owners) n += app.timers().pendingFor(o);
    return n;
  }

  // Plays a move and presses the Unlock Switch every second, so that drops, refills, bombs and glue
  // all have steps pending when the game is cut short.
  void playFor(std::int64_t ms) {
    eng::Random player(5);
    std::int64_t until = app.clock().nowMs() + ms;
    while (app.clock().nowMs() < until) {
      app.step();
      PlayScene& b = *board();
      if (app.clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(b.game(), player)) {
          lintrel::BoardPoint c = b.game().grid().defs().centreOf(m->x, m->y);
          device.driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + m->dx),
                               static_cast<float>(c.y + m->dy), 100);
        }
      if (b.hud().unlockSwitch() && b.hud().unlockSwitch()->isEnabled() && app.clock().frame() % 30 == 15)
        device.tapCentre(*b.hud().unlockSwitch());
    }
  }
};

TEST_P(BoardLifecycleTest, StartingRestartingAndLeavingLeavesNothingOfTheOldGameActing) {
  auto& lib = device.lib();
  app.scenes().gotoScene(GetParam().key, {.effect = "crossFade", .time = 200});
  app.step();
  ASSERT_NE(board(), nullptr);
  device.runUntil(app.clock().nowMs() + kCountdownMs);
  ASSERT_TRUE(board()->game().started());
  playFor(6500);  // past the glue's seed, into its spread
  PlayScene* first = board();
  ASSERT_FALSE(first->game().finished());
  if (eng::Button* reset = first->hud().boardButton()) {  // a new pattern on its way
    device.tapCentre(*reset);
    app.step();
  }
  std::vector<eng::Owner> firstOwners{first->owner(), first->game().owner()};
  ASSERT_GT(pendingOf(firstOwners), 0u);

  // Restart: a new game on a new board, from its countdown.
  first->restartGame();
  settle();
  PlayScene* second = board();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(pendingOf(firstOwners), 0u);
  EXPECT_TRUE(second->game().hooks().borderGlue().empty());
  EXPECT_EQ(second->game().score(), 0);

  // Through its countdown and the first seconds of play, left alone, the new board stands as dealt:
  // no drop, refill, bomb or glue of the old game reaches it.
  const std::string dealt = second->game().printGrid();
  std::int64_t quietUntil = app.clock().nowMs() + kCountdownMs + 4500;
  while (app.clock().nowMs() < quietUntil) {
    app.step();
    ASSERT_EQ(board(), second);
    ASSERT_EQ(second->game().printGrid(), dealt) << "at " << app.clock().nowMs() << " ms";
  }
  EXPECT_TRUE(second->game().started());
  EXPECT_EQ(second->game().score(), 0);
  EXPECT_TRUE(second->game().hooks().borderGlue().empty());

  // Leave in the middle of play.
  playFor(2000);
  std::vector<eng::Owner> secondOwners{second->owner(), second->game().owner()};
  second->exitGame();
  settle();
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(pendingOf(secondOwners), 0u);
  const std::string shownScene = device.current();

  // The solo-play slot the last game filled does nothing now (its board hooks went with it), and
  // nothing plays, moves or changes screen later.
  if (lib.soloPlay.qdwSoloPlayPause) lib.soloPlay.qdwSoloPlayPause();
  int sounds = device.countLog("### sound");
  std::size_t logLines = app.log().lines().size();
  device.wait(20000);
  EXPECT_EQ(device.countLog("### sound"), sounds);
  EXPECT_EQ(app.log().lines().size(), logLines);
  EXPECT_EQ(device.current(), shownScene);
  EXPECT_FALSE(lib.soloPlay.qdwSoloPlayInProgress);
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, BoardLifecycleTest, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace playtest
