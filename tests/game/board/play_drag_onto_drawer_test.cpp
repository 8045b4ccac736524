// A finger that starts on the board and is dragged onto the drawer button neither opens the drawer
// nor pauses the game: a touch acts only on the control it began on, even when the piece it began
// on is gone before the finger lifts.
#include "engine/input/touch_input.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "play_test_support.hpp"

namespace playtest {
namespace {

TEST(PlayDragOntoDrawer, ADragFromTheBoardOntoTheDrawerButtonDoesNothingThere) {
  PlayDevice device;
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  ASSERT_TRUE(board.game().loadLayout(kQuietBoard));
  device.runUntil(t0 + 7200);
  auto& touch = device.app().touch();
  for (bool dealtAgain : {false, true}) {
    SCOPED_TRACE(dealtAgain ? "the board is dealt again under the finger" : "the piece stays");
    lintrel::BoardPoint c = board.game().grid().defs().centreOf(2, 2);
    touch.began(static_cast<float>(c.x), static_cast<float>(c.y));
    device.app().step();
    if (dealtAgain) {
      ASSERT_TRUE(board.game().loadLayout(kQuietBoard));  // every picture is replaced
    }
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      touch.moved(static_cast<float>(c.x) + (66 - static_cast<float>(c.x)) * t,
                  static_cast<float>(c.y) + (61 - static_cast<float>(c.y)) * t);
      device.app().step();
    }
    touch.ended(66, 61);
    device.wait(1000);
    EXPECT_FALSE(device.app().module<lintrel::SideDrawer>().isDrawerOpen());
    EXPECT_FALSE(board.gamePaused());
  }
  // A tap on the button itself still opens the drawer.
  device.driver().tap(66, 61);
  device.wait(1000);
  EXPECT_TRUE(device.app().module<lintrel::SideDrawer>().isDrawerOpen());
}

}  // namespace
}  // namespace playtest
