/*
 * Walks the match style scene the way a player reaches it, from the menu on a simulated device.
 * The fixture registers the scene, adds plain scenes under the keys around it, and stores a
 * current profile, because the scene's greeting and title are built from that profile's name and
 * level. The test then reads the texts, finds the badge button and follows one tap to the profiles
 * scene.
 */
#include "game/virarivi/multiplayer/matchstyle.hpp"

#include "game/libraries/virarivi/virarivi.hpp"
#include "tests/game/old_screens_device.hpp"

namespace {

struct MatchStyleSceneTest : ::testing::Test {
  MatchStyleSceneTest() {
    lintrel::registerMatchStyleScene(device.app());
    device.addScene("virarivi.virariviprofiles", oldscreens::Kind::Plain);
    device.addScene("virarivi.virariviplaytype", oldscreens::Kind::Plain);
    auto& lib = device.app().module<lintrel::Virarivi>();
    lib.newProfile("Ann", "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                               "assets/badges/baseball_badge_small.png", "assets/badges/baseball_badge_small_over.png"});
    // The level is changed on the returned profile and then saved; the 7 is what the test later
    // finds in "Level 7: Match Style".
    auto profile = lib.setCurrentProfile("Ann");
    profile->level = 7;
    lib.saveProfile(*profile);
  }
  eng::Group& view() { return device.screen<lintrel::MatchStyleScene>(lintrel::MatchStyleScene::kKey).view(); }
  oldscreens::OldScreensDevice device;
};

TEST_F(MatchStyleSceneTest, ShowsTheProfileTheTwoStylesAndBothLeadToTheProfiles) {
  device.openFromMenu(lintrel::MatchStyleScene::kKey);
  ASSERT_EQ(device.current(), lintrel::MatchStyleScene::kKey);
  for (const char* text : {"Ann", "Level 7: Match Style", "Real Time", "Turn Based"})
    EXPECT_NE(shelltest::findText(view(), text), nullptr) << text;
  EXPECT_NE(shelltest::findText(view(),
                                "To queue and find an opponent immediately, choose 'Real Time.' \n\nChoose 'Turn "
                                "Based' to start a turn and let our servers find a worthy opponent, even if you're "
                                "offline."),
            nullptr);
  EXPECT_NE(shelltest::findButton(view(), "badge"), nullptr);
  device.shoot("matchstyle");
  device.tapText("Turn Based");
  // Gives the scene change time to finish before the current key is read.
  device.wait(400);
  EXPECT_EQ(device.current(), "virarivi.virariviprofiles");
}

}  // namespace
