// The game-type scene and its setup panel on a device without a match server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/board/career/match_rules.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/main/scene_registry.hpp"
#include "game/virarivi/multiplayer/creatematch.hpp"
#include "tests/support/headless_device.hpp"
#include "support/stored_globals.hpp"

namespace {

constexpr const char* kGameType = "virarivi.multiplayer.multiplaytype";

struct MultiplayTypeSceneTest : ::testing::Test, testing_support::HeadlessDevice {
  MultiplayTypeSceneTest() {
    lintrel::registerScenes(app());
    lib().newProfile("Ann", "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                                 "assets/badges/baseball_badge_small.png",
                                 "assets/badges/baseball_badge_small_over.png"});
    auto profile = lib().setCurrentProfile("Ann");
    profile->level = 3;
    lib().saveProfile(*profile);
    scenes().gotoScene(kGameType);
    wait(600);
  }
  bool shows(const std::string& text) { return testing_support::findText(app().stage().root(), text) != nullptr; }
  lintrel::CreateMatch& panel() { return app().module<lintrel::CreateMatch>(); }
};

TEST_F(MultiplayTypeSceneTest, ShowsTheGameTypesAndTheSetupPanelAndAnUnreachableServiceSendsThePlayerBack) {
  ASSERT_EQ(scenes().currentKey(), kGameType);
  for (const char* text : {"Ann", "Level 3: Game Type", "Death Match", "Best of 3", "Best of 5", "Ranked Buy In",
                           "Use Invite Code"})
    EXPECT_TRUE(shows(text)) << text;
  // Without the service no count was made: the players-online line stays empty.
  const nlohmann::json dump = driver().dumpJson();
  for (const auto& shown : dump["objects"])
    EXPECT_EQ(shown.value("text", "").find("players online"), std::string::npos) << shown.value("text", "");
  shoot("multiplaytype");
  tapText("Death Match");
  wait(1200);
  for (const char* text : {"Choose a game type. Ranked games will affect your rating.", "Casual (all levels)",
                           "Find Match", "Private Match", "Ranked play requires your Game Center account."})
    EXPECT_TRUE(shows(text)) << text;
  shoot("creatematch");
  tapText("Find Match");
  wait(700);
  // No match server is set: the no-internet alert, and the panel is back to choosing.
  ASSERT_EQ(app().alerts().count(), 1u);
  EXPECT_EQ(app().alerts().open().back().message,
            "Unable to connect to the multiplayer servers. Please ensure your device is connected to the Internet "
            "and Airplane mode is disabled.");
  EXPECT_FALSE(panel().searching());
  EXPECT_TRUE(panel().createButton()->isEnabled());
  app().alerts().press(1);
  wait(800);
  EXPECT_EQ(panel().createButton()->label(), "Find Match");
}

TEST_F(MultiplayTypeSceneTest, BestOfFiveAsksForTheFeeOnceAndNeedsAHundredRewardPoints) {
  tapText("Best of 5");
  wait(1200);
  tapText("Find Match");
  ASSERT_EQ(app().alerts().count(), 1u);
  // The confirmation says what the match pays: the fee, and the win bonus's share of the turns'
  // points for each turn won, as the end of the match books it.
  const std::string terms = app().alerts().open().back().message;
  EXPECT_NE(terms.find("costs 100 Reward Points"), std::string::npos) << terms;
  const long long oneTurnWon = lintrel::matchrules::winBonus({.rewardPoints = 100}, 1).rewardPoints;
  EXPECT_NE(terms.find(std::to_string(oneTurnWon) + "% of those points for every turn you won"), std::string::npos)
      << terms;
  EXPECT_EQ(terms.find("both players"), std::string::npos) << "nobody takes the other's points: " << terms;
  shoot("best_of_five_terms");
  app().alerts().press(1);  // OK with 0 Reward Points: the notice, no search
  wait(50);
  ASSERT_EQ(app().alerts().count(), 1u);
  EXPECT_EQ(app().alerts().open().back().message, "You need at least 100 Reward Points to join a Best of 5 match.");
  EXPECT_FALSE(panel().best5Checked);
  app().alerts().press(1);
  nlohmann::json g = testing_support::storedGlobals(lib());
  g["rewardPointBalance"] = 100;
  testing_support::plantGlobals(lib(), g);
  tapText("Find Match");
  app().alerts().press(1);
  wait(700);
  EXPECT_TRUE(panel().best5Checked);
}

}  // namespace
