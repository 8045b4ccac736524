/*
 * Drives the top-ten screen against a local game network and checks how its four entries glide,
 * hide and return. The fixture starts the network and puts one score on a board before any screen
 * is shown. Each test then chooses an entry, waits out the glide and reads the list, the state of
 * the buttons and the network's call counts. Those counts tell a list that was fetched from one
 * that was merely kept.
 */
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/driver/driver.hpp"
#include "engine/system/device.hpp"

#include "engine/services/local_game_network.hpp"
#include "engine/services/services.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
namespace scenes = lintrel::scenes;

struct Top10s {
  // The score is sent from the answer to init, so it can't arrive before the network has started.
  // The wait gives that answer time to come, so the board is filled when the test body begins.
  Top10s() {
    auto& network = device.app().services().localGameNetwork();
    network.setLocalPlayer({"p1", "Ann"});
    network.init(eng::GameNetworkKind::GameCenter, [&](const eng::GameNetworkAnswer&) {
      network.submitScore("grp.qdw.virarivi", 123456, [](const eng::GameNetworkAnswer&) {});
    });
    device.wait(100);
  }
  eng::Button* entry(const char* label) { return device.button(label); }
  CareerDevice device;
};

TEST(Top10s, ChoosingAnEntryListsItsTopTenAndCancelBringsAllFourBack) {
  Top10s s;
  s.device.show(scenes::top10s);
  const char* labels[] = {"Rankings", "High Scores", "RP Earned", "Multiplayer Wins"};
  for (const char* l : labels) EXPECT_TRUE(s.entry(l)->isEnabled()) << l;
  // Cancel exists from the start, merely transparent and disabled, so one pointer serves the whole
  // test.
  eng::Button* cancel = s.device.button("cancel");
  EXPECT_EQ(cancel->alpha, 0.f);
  EXPECT_FALSE(cancel->isEnabled()) << "nothing to cancel yet";
  // Pressing the hidden button must do nothing. The count of 0 also shows that opening the screen
  // fetches no board until an entry is chosen.
  s.device.press(cancel);
  EXPECT_EQ(s.device.app().services().localGameNetwork().calls().loadScores, 0);

  // Remembered before the glide moves the entry, to check at the end that it returns to exactly
  // this place.
  const float homeX = s.entry("High Scores")->x, homeY = s.entry("High Scores")->y;
  s.device.press(s.entry("High Scores"));
  // Checked before any wait: all four close as soon as one is chosen, so a second entry can't be
  // chosen during the glide.
  for (const char* l : labels) EXPECT_FALSE(s.entry(l)->isEnabled()) << l;
  s.device.wait(1600);
  s.device.settle();
  EXPECT_EQ(cancel->alpha, 1.f);
  EXPECT_TRUE(cancel->isEnabled());
  // The chosen entry comes to rest at x = 800 - 290 + 120 = 630 and y = 1280 - 290 + 120 = 1110.
  EXPECT_EQ(s.entry("High Scores")->x, 800 - 290 + 120.f);
  EXPECT_EQ(s.entry("High Scores")->y, 1280 - 290 + 120.f);
  EXPECT_EQ(s.entry("Rankings")->alpha, 0.f);
  EXPECT_NE(s.device.shown("1. Ann"), nullptr) << "the board's top ten";
  EXPECT_NE(s.device.shown("123,456"), nullptr);
  EXPECT_GE(s.device.app().services().localGameNetwork().calls().loadScores, 1);

  s.device.press(cancel);
  auto& children = s.device.current().view().children();
  // Gives an entry's index among the view's children. Later children are drawn over earlier ones,
  // so a larger index means further in front.
  auto at = [&](const char* l) {
    return std::find_if(children.begin(), children.end(), [&](auto& c) { return c.get() == s.entry(l); }) - children.begin();
  };
  for (const char* l : labels) {
    if (std::string(l) == "High Scores") continue;
    EXPECT_GT(at("High Scores"), at(l)) << "drawn in front while they glide";
  }
  s.device.wait(1200);
  s.device.settle();
  EXPECT_EQ(s.entry("High Scores")->x, homeX);
  EXPECT_EQ(s.entry("High Scores")->y, homeY);
  for (const char* l : labels) {
    EXPECT_TRUE(s.entry(l)->isEnabled()) << l;
    EXPECT_EQ(s.entry(l)->alpha, 1.f) << l;
  }
  EXPECT_EQ(s.device.shown("1. Ann"), nullptr);
  EXPECT_FALSE(cancel->isEnabled());
}

TEST(Top10s, AScreenLeftWithAnEntryChosenIsFoundSoAgain) {
  Top10s s;
  eng::Driver& driver = s.device.driver();
  // The first bare tap falls where the faded Rankings entry stands, and the second one cancels the
  // choice that survived the visit to another screen. RP Earned has no scores because the fixture
  // filled a different board.
  for (const char* line : {"goto virarivi.top10s", "wait 300", "tap-text RP Earned", "wait 1600",
                           "expect-text No scores on this leaderboard yet.", "tap 270 360", "wait 300",
                           "goto virarivi.virariviplaytype", "wait 300", "goto virarivi.top10s", "wait 300",
                           "expect-text No scores on this leaderboard yet.", "expect-text RP Earned",
                           "tap 705 1033", "wait 1200", "expect-text Rankings"})
    ASSERT_TRUE(driver.run(line)) << line << ": " << driver.error();
  // One load in all: neither the tap on the hidden entry nor the return to the screen asked for a
  // board again.
  EXPECT_EQ(s.device.app().services().localGameNetwork().calls().loadScores, 1) << "the hidden Rankings took no tap";
  EXPECT_EQ(s.device.shown("No scores on this leaderboard yet."), nullptr);
  EXPECT_GE(s.device.app().services().localGameNetwork().calls().init, 2) << "every entry logs in again";
}

TEST(Top10s, AnAndroidDeviceReadsTheGooglePlayBoards) {
  Top10s s;
  // On Android the board's id comes from the settings file, so the file and the platform name are
  // both in place before the screen is shown.
  std::ofstream(s.device.settingsPath()) << nlohmann::json{{"leaderboard.careergroup.google.wins", "CgkWins"}}.dump();
  auto& network = s.device.app().services().localGameNetwork();
  network.submitScore("CgkWins", 42, [](const eng::GameNetworkAnswer&) {});
  s.device.app().device().platformName = "Android";
  s.device.show(scenes::top10s);
  s.device.press(s.entry("Multiplayer Wins"));
  s.device.wait(1600);
  EXPECT_NE(s.device.shown("1. Ann"), nullptr);
  EXPECT_NE(s.device.shown("42"), nullptr);
  // The fixture itself only calls init, so a login counted here comes from the screen.
  EXPECT_GE(network.calls().login, 1) << "Google Play signs in after it starts";
}

}  // namespace
