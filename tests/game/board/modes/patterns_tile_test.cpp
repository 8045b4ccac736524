// The Patterns tile of the first Challenge Mode page opens the endless Patterns board itself.
#include "game/board/play_scene.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

TEST(PatternsTile, OpensTheEndlessBoardWithItsCountdown) {
  modestest::ModesDevice device;
  device.show("modes");
  device.touch(modestest::buttonOf(*device.scenes().current(), "tile playpatternsendless"));
  ASSERT_TRUE(device.watchChange("playpatternsendless").arrived);
  auto* board = dynamic_cast<lintrel::PlayScene*>(device.scenes().loaded("playpatternsendless"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->mode().scoreKey, "scorespatterns");
  EXPECT_TRUE(device.driver().hasText("Fill blanks with one color.\nYellow circles are wildcards."));
  EXPECT_EQ(board->game().grid().defs().columns(), 6);
}

}  // namespace
