// The way into the game-type scene, and its players-online line from a server whose online list is
// far longer than any one match message.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/scene_manager.hpp"
#include "game/main/scene_registry.hpp"
#include "tests/engine/net_loopback.hpp"
#include "tests/support/headless_device.hpp"

namespace {

using nlohmann::json;

// The new profile is also made the current one, which the career scenes opened afterwards rely on.
void addProfile(testing_support::HeadlessDevice& device, const std::string& name) {
  device.lib().newProfile(name, "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                                     "assets/badges/baseball_badge_small.png",
                                     "assets/badges/baseball_badge_small_over.png"});
  device.lib().setCurrentProfile(name);
}

TEST(GameTypeDoorsTest, TheCareerHomesPlayOnlineOpensTheGameTypeScene) {
  testing_support::HeadlessDevice device;
  lintrel::registerScenes(device.app());
  addProfile(device, "Pia");
  device.scenes().gotoScene("virarivi.virariviplaytype");
  device.wait(600);
  device.tapText("Play Online");
  device.wait(600);
  EXPECT_EQ(device.scenes().currentKey(), "virarivi.multiplayer.multiplaytype");
  // The heading carries the profile's level, which is 1 for a profile just created.
  EXPECT_TRUE(device.driver().hasText("Level 1: Game Type"));
}

TEST(GameTypeDoorsTest, AFullOnlineListIsCountedWhole) {
  json users = json::array();
  for (int i = 0; i < 2000; ++i) users.push_back("player-with-a-long-name-" + std::to_string(i));
  // Guards the test's own premise: 2,000 names of this length come to roughly 60,900 bytes, so a
  // shorter name would be noticed here.
  ASSERT_GT(users.dump().size(), 40000u);
  nettest::LoopbackServer server;
  server.http.Post("/lintrel/login", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"token":"tok-0123456789abcdefghij"})", "application/json");
  });
  // The list is captured by reference, which holds because it is declared before the server and so
  // outlives it.
  server.http.Post("/lintrel/online", [&users](const httplib::Request&, httplib::Response& res) {
    res.set_content(json{{"users", users}}.dump(), "application/json");
  });
  server.start();

  testing_support::HeadlessDevice device;
  // The address must be in the settings before the scene asks for the online list. The temporary
  // stream closes at the end of this statement, so the file is complete by then.
  std::ofstream(device.settingsPath()) << json{{"matchServer", "127.0.0.1:" + std::to_string(server.port())}}.dump();
  lintrel::registerScenes(device.app());
  addProfile(device, "Ona");
  device.scenes().gotoScene("virarivi.multiplayer.multiplaytype");
  // The answer comes over a real loopback connection, so the device is stepped until the line
  // appears instead of for a fixed time.
  EXPECT_TRUE(nettest::stepUntil(device.app(), [&] {
    return device.driver().hasText("2000 players online. Ranked requires Game Center.");
  }));
}

}  // namespace
