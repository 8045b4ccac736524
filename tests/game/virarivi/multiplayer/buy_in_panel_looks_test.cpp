// How the Ranked Buy In panel stands in the game-type scene: its bottom line (the balance and the
// bracket) above the scene's lower red rule, clear of the Find Match button above it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "game/main/scene_registry.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "tests/support/headless_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;

TEST(BuyInPanelLooksTest, TheBalanceLineStandsAboveTheLowerRuleAndClearOfFindMatch) {
  testing_support::HeadlessDevice device;
  lintrel::registerScenes(device.app());
  device.lib().newProfile("Ivo", "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                                      "assets/badges/baseball_badge_small.png",
                                      "assets/badges/baseball_badge_small_over.png"});
  device.lib().setCurrentProfile("Ivo");
  json g = testing_support::storedGlobals(device.lib());
  g["rewardPointBalance"] = 12345;
  testing_support::plantGlobals(device.lib(), g);
  device.scenes().gotoScene("virarivi.multiplayer.multiplaytype");
  device.wait(600);
  device.tapText("Ranked Buy In");
  device.wait(1600);
  device.shoot("buy_in_panel");

  // The scene's lower rule: the long line across the bottom of the screen.
  std::optional<float> ruleTop;
  const json dump = device.driver().dumpJson();
  for (const auto& o : dump["objects"])
    if (o.value("kind", "") == "line" && o["bounds"][2].get<float>() - o["bounds"][0].get<float>() > 700 &&
        o["bounds"][1].get<float>() > 640)
      ruleTop = o["bounds"][1].get<float>();
  ASSERT_TRUE(ruleTop);
  auto findMatch = testing_support::shownText(device.driver(), "Find Match");
  ASSERT_TRUE(findMatch);
  for (const std::string& words :
       {std::string("Balance:"), lintrel::addCommas(12345LL), std::string("Ranked Levels 1 - 4")}) {
    auto shown = testing_support::shownText(device.driver(), words);
    ASSERT_TRUE(shown) << words;
    EXPECT_LT(shown->bounds.yMax, *ruleTop) << words << " is struck through by the rule";
    EXPECT_GT(shown->bounds.yMin, findMatch->bounds.yMax) << words << " runs into Find Match";
    EXPECT_FALSE(shown->covered) << words;
  }
}

}  // namespace
