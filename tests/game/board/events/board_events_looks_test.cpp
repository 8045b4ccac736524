// How the events look on the career board: the shots show the rock, the shower and the black hole
// over the board, and the warning beside the clock's own.
#include <filesystem>

#include "board_events_device.hpp"
#include "game/board/events/blackhole/blackhole.hpp"

namespace eventstest {
namespace {

class BoardEventsLooksTest : public BoardEventsTest {
 protected:
  // The visible objects of that name, front to back, from the dump.
  std::vector<nlohmann::json> shown(const std::string& name) {
    std::vector<nlohmann::json> found;
    const nlohmann::json dump = device.driver().dumpJson();
    for (const auto& o : dump["objects"])
      if (o.value("name", "") == name && o.value("alpha", 0.f) > 0.05f) found.push_back(o);
    return found;
  }
  void shoot(const std::string& name) {
    device.shoot(name);
    EXPECT_TRUE(std::filesystem::exists(device.shotDir() + "/" + name + ".png"));
  }
  static float width(const nlohmann::json& o) { return o["bounds"][2].get<float>() - o["bounds"][0].get<float>(); }
  static float centreX(const nlohmann::json& o) { return (o["bounds"][0].get<float>() + o["bounds"][2].get<float>()) / 2; }
  static float centreY(const nlohmann::json& o) { return (o["bounds"][1].get<float>() + o["bounds"][3].get<float>()) / 2; }
};

TEST_F(BoardEventsLooksTest, TheAsteroidCrossesTheBoardUnderTheWarning) {
  openAndPlay(boardtest::kQuietBoard);
  events().receive("asteroid");
  device.wait(500);
  auto warning = shown("event warning");
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_NEAR(centreY(warning[0]), 921, 2);
  EXPECT_NEAR(width(warning[0]), 64, 1);
  shoot("event-warning");
  device.wait(1600);
  ASSERT_EQ(shown("asteroid").size(), 1u);

  // One from the top row's middle, a second after it showed.
  openAndPlay(boardtest::kQuietBoard);
  events().falling().asteroidFrom(3, 0);
  device.wait(1000);
  auto rock = shown("asteroid");
  ASSERT_EQ(rock.size(), 1u);
  EXPECT_NEAR(width(rock[0]), 128, 40);  // it turns as it falls
  EXPECT_GT(centreY(rock[0]), 207);      // over the board by now
  EXPECT_LT(centreY(rock[0]), 803);
  shoot("event-asteroid");
}

TEST_F(BoardEventsLooksTest, MeteorsHangAboveTheUpperLeftAndRainDown) {
  // The top two rows empty, so the shower shows over the board before it lands.
  std::vector<std::string> rows = boardtest::kQuietBoard;
  rows[0] = rows[1] = ". . . . .";
  openAndPlay(rows);
  eng::Random rng(8);
  events().falling().meteors(rng);
  app.step();
  const std::size_t hanging = events().falling().rocks();
  ASSERT_GT(hanging, 3u);
  for (const auto& m : shown("meteor")) EXPECT_NEAR(width(m), 40, 1);
  device.wait(1500);
  auto falling = shown("meteor");
  ASSERT_FALSE(falling.empty());
  // Some come down over the board, some pass left of it.
  EXPECT_TRUE(std::any_of(falling.begin(), falling.end(), [](const nlohmann::json& m) {
    return centreX(m) > 36 && centreX(m) < 760 && centreY(m) > 143 && centreY(m) < 867;
  }));
  shoot("event-meteors");
}

TEST_F(BoardEventsLooksTest, TheBlackHoleGrowsOverItsCellAndDrawsTheCirclesIn) {
  openAndPlay(boardtest::kQuietBoard);
  lintrel::events::blackholeAt(app, events().owner(), game().hooks(), *events().layer(), app.random(), 2, 2);
  device.wait(2500);
  auto hole = shown("black hole");
  ASSERT_EQ(hole.size(), 1u);
  EXPECT_GT(width(hole[0]), 150);
  EXPECT_NEAR(centreY(hole[0]), 505, 2);
  EXPECT_EQ(shown("swallowed circle").size(), 25u);
  shoot("event-blackhole");
  device.wait(4000);
  EXPECT_FALSE(shown("event penalty").empty());
  shoot("event-blackhole-penalties");
}

}  // namespace
}  // namespace eventstest
