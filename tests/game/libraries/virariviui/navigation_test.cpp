/*
 * Drives changes of screen and the navigation pane on a simulated device. The first fixture starts
 * on a host screen with a few plain scenes registered, and the second adds the screens the pane's
 * buttons lead to and records what the pane tells its opener. A navigation request is logged when
 * it is made, the scene changes on a later frame and the transition then runs for its own time.
 * The tests therefore step or wait before they look at the current scene, and clear the log before
 * they count entries or clicks.
 */
#include "game/libraries/virariviui/navigation.hpp"

#include "game/libraries/helper/helper_pointer.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

using shelltest::HostScene;
using Kind = shelltest::HostScene::Kind;

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    device.addScene("host", Kind::Drawer, "Host");
    device.addScene(lintrel::defaultLanding, Kind::Plain);
    device.addScene("menu", Kind::Plain);
    device.show("host");
    // Showing the host leaves traces of its own, so the log is emptied to let each test count from
    // zero.
    device.clearLog();
  }
  std::string current() { return device.app().scenes().currentKey(); }
  // Lands the change asked for and reports whether a transition is under way.
  bool changing() {
    // A change asked for takes effect on the next frame, so one step is needed before the
    // transition can be seen as busy.
    device.app().step();
    return device.app().scenes().busy();
  }
  shelltest::ShellDevice device;
};

TEST_F(NavigationTest, NoKeyGoesToTheChooseProfileScreenWithAFadeOf100msAndOneClick) {
  device.nav().navigate();
  EXPECT_TRUE(changing());
  EXPECT_EQ(current(), "virarivi.virariviprofiles");
  EXPECT_EQ(device.countLog("### navigate to \"virarivi.virariviprofiles\" (fade, 100 ms)"), 1);
  EXPECT_EQ(device.clicks(), 1);
  device.wait(100);
  EXPECT_FALSE(device.app().scenes().busy());
}

TEST_F(NavigationTest, OptionsAreFilledInOnlyWhereTheCallerLeftThemOut) {
  struct Case {
    std::optional<std::string> effect;
    std::optional<std::int64_t> time;
    std::string expected;
  } cases[] = {
      {"zoomOutIn", 200, "(zoomOutIn, 200 ms)"},
      {std::nullopt, std::nullopt, "(fade, 100 ms)"},
      {"crossFade", std::nullopt, "(crossFade, 100 ms)"},
      {std::nullopt, 400, "(fade, 400 ms)"},
  };
  for (const Case& c : cases) {
    // Each row has to start from the host again, since the row before ended on the menu.
    device.show("host");
    device.clearLog();
    lintrel::NavOptions options{c.effect, c.time, {{"from", "host"}}};
    device.nav().navigate("menu", options);
    // Longer than the slowest transition in the table, 400 ms, so the row is finished before the
    // next one begins.
    device.wait(500);
    EXPECT_EQ(device.countLog("### navigate to \"menu\" " + c.expected), 1) << c.expected;
    // The parameters reach the scene unchanged whether or not effect and time were filled in.
    EXPECT_EQ(device.visits("menu").lastParams, (nlohmann::json{{"from", "host"}}));
  }
}

TEST_F(NavigationTest, ADoorToAScreenNotYetBuiltLogsWhichKeyAndStays) {
  device.nav().navigate("virarivi.slots");
  device.wait(200);
  EXPECT_EQ(current(), "host");
  EXPECT_EQ(device.countLog("no scene is registered under \"virarivi.slots\""), 1);
  // The click sounds even though no scene could be shown.
  EXPECT_EQ(device.clicks(), 1);
}

TEST_F(NavigationTest, ThePurgedSceneIsRebuiltOnItsNextVisit) {
  // The third argument names the scene to purge. The host is the scene being left, so it can only
  // go once the menu has taken over.
  device.nav().navigate("menu", std::nullopt, "host");
  device.wait(200);
  EXPECT_EQ(current(), "menu");
  EXPECT_FALSE(device.app().scenes().isLoaded("host"));
  device.nav().navigate("host");
  device.wait(200);
  // One creation came from the fixture and the second from this return; a count of 1 would mean
  // that the purge had left the old scene in memory.
  EXPECT_EQ(device.visits("host").creates, 2);
}

TEST_F(NavigationTest, APurgeKeyThatNamesNoLoadedSceneChangesNothingButTheScene) {
  device.nav().navigate("menu", std::nullopt, "no.such.scene");
  device.wait(200);
  EXPECT_EQ(current(), "menu");
  EXPECT_TRUE(device.app().scenes().isLoaded("host"));
}

TEST_F(NavigationTest, TheShortcutsLeadToTheirScreensAndReportTheTouchHandled) {
  struct Case {
    bool (lintrel::Navigation::*shortcut)();
    const char* key;
  } cases[] = {
      {&lintrel::Navigation::navigateToMenu, "menu"},
      {&lintrel::Navigation::navigateHome, "virarivi.virariviplaytype"},
      {&lintrel::Navigation::navigateChangeProfile, "virarivi.virariviprofiles"},
      {&lintrel::Navigation::navigateSettings, "virarivi.virariviprofiledetail"},
      {&lintrel::Navigation::navigateRewardStore, "virarivi.rewardstore.rewardstorehome"},
      {&lintrel::Navigation::navigateNewProfile, "virarivi.newvirariviprofile"},
      {&lintrel::Navigation::navigateTutorial, "classicintro"},
  };
  // No frame runs between the calls, so the log is the only evidence here. That also lets
  // shortcuts be checked whose screens this fixture does not register.
  for (const Case& c : cases) {
    device.clearLog();
    EXPECT_TRUE((device.nav().*c.shortcut)());
    EXPECT_EQ(device.countLog(std::string("### navigate to \"") + c.key + "\" (fade, 100 ms)"), 1) << c.key;
  }
}

class NavPaneTest : public NavigationTest {
 protected:
  NavPaneTest() {
    device.addScene("detail", Kind::NavPane, "Detail");
    // The pane's destinations must be registered, otherwise a press would only log a missing scene
    // and stay where it is.
    for (const char* key : {"virarivi.virariviplaytype", "virarivi.virariviprofiledetail",
                            "virarivi.rewardstore.rewardstorehome", "classicintro"})
      device.addScene(key, Kind::Plain);
  }
  eng::Button& paneButton(const std::string& id) {
    auto* b = shelltest::findButton(*device.nav().navPaneGroup(), id);
    EXPECT_NE(b, nullptr) << id;
    return *b;
  }
  void openPane(lintrel::NavPaneRequest request = {}) {
    // Replaces any callback in the request, so closings holds one entry for each notice: true for
    // a cancel, false when the pane closes for another reason.
    request.onNavClosed = [this](const lintrel::NavClosed& closed) { closings.push_back(closed.cancel); };
    device.nav().showNavPane(request);
    // Gives the opening time to finish, so that the buttons can be pressed.
    device.wait(2000);
  }
  std::size_t frontLayers() { return device.app().stage().front().numChildren(); }
  std::vector<bool> closings;
};

TEST_F(NavPaneTest, EachBoxAndCornerButtonLeadsToItsScreen) {
  // Without a current profile the settings button is disabled, and its row could not leave the
  // host.
  device.makeCurrentProfile();
  struct Case {
    const char* button;
    const char* key;
  } cases[] = {
      {"nav settings", "virarivi.virariviprofiledetail"},
      {"nav rewards", "virarivi.rewardstore.rewardstorehome"},
      {"nav home", "virarivi.virariviplaytype"},
      {"nav profiles", "virarivi.virariviprofiles"},
      {"nav main menu", "menu"},
  };
  for (const Case& c : cases) {
    device.show("host");
    openPane();
    device.clearLog();
    device.tapCentre(paneButton(c.button));
    EXPECT_EQ(current(), c.key) << c.button;
    EXPECT_EQ(device.clicks(), 1) << c.button;
    device.wait(1000);
    EXPECT_FALSE(device.nav().paneShown()) << c.button;
  }
}

TEST_F(NavPaneTest, CancelTellsTheOpenerAtOnceAndThePaneIsGoneAfterItsFade) {
  openPane();
  // An open pane accounts for two layers at the front of the stage; the count returns to 0 when
  // both are removed.
  EXPECT_EQ(frontLayers(), 2u);
  device.tapCentre(paneButton("nav cancel"));
  // The opener hears of the cancel on the press, while the pane itself stays until its fade has
  // ended.
  EXPECT_EQ(closings, std::vector<bool>{true});
  EXPECT_TRUE(device.nav().paneClosing());
  device.wait(900);  // the tap itself took two frames
  EXPECT_TRUE(device.nav().paneShown());
  // With the frames used by the tap, the first 900 ms fall just short of the end of the fade, and
  // these 100 ms carry it past.
  device.wait(100);
  EXPECT_FALSE(device.nav().paneShown());
  EXPECT_EQ(frontLayers(), 0u);
  EXPECT_EQ(current(), "host");
}

TEST_F(NavPaneTest, AChangeOfSceneTellsTheOpenerAndShowsTheNewScreenUnderTheFadingPane) {
  openPane();
  device.tapCentre(paneButton("nav main menu"));
  EXPECT_EQ(closings, std::vector<bool>{false});
  device.wait(200);
  EXPECT_EQ(current(), "menu");
  EXPECT_TRUE(device.nav().paneShown());
  // The total wait is now 1100 ms, which outlasts the pane's fade.
  device.wait(900);
  EXPECT_FALSE(device.nav().paneShown());
  // Once the pane has gone, its opener hears nothing more.
  device.nav().navigate("host");
  EXPECT_EQ(closings.size(), 1u);
}

TEST_F(NavPaneTest, BackGoesToItsTargetAndThenPurgesItsKey) {
  device.makeCurrentProfile();
  device.show("detail");
  // The purge key names the screen being left, so it must wait until the target is shown.
  openPane({.backTarget = "virarivi.virariviplaytype", .purge = "detail"});
  device.tapCentre(paneButton("nav back"));
  device.wait(1100);
  EXPECT_EQ(current(), "virarivi.virariviplaytype");
  EXPECT_FALSE(device.app().scenes().isLoaded("detail"));
}

TEST_F(NavPaneTest, BackWithoutATargetGoesToThePreviousScreen) {
  device.show("detail");
  // The fixture showed the host before the detail screen, so that is where back leads. The purge
  // key has no say in the destination.
  openPane({.purge = "menu"});
  device.tapCentre(paneButton("nav back"));
  device.wait(200);
  EXPECT_EQ(current(), "host");
}

TEST_F(NavPaneTest, BackWithNeitherTargetNorPreviousScreenGoesToTheChooseProfileScreen) {
  // The fixture's own device has already shown the host and so has a previous screen. A new device
  // whose first scene is the current one has none, which forces the last fallback.
  shelltest::ShellDevice fresh;
  fresh.addScene("first", Kind::NavPane, "First");
  fresh.addScene(lintrel::defaultLanding, Kind::Plain);
  fresh.show("first");
  fresh.nav().showNavPane();
  EXPECT_TRUE(fresh.nav().navigateBack());
  fresh.wait(200);
  EXPECT_EQ(fresh.app().scenes().currentKey(), "virarivi.virariviprofiles");
}

TEST_F(NavPaneTest, WithoutAProfileOnlyTheSettingsButtonAndItsCaptionAreDimmedAndInert) {
  // The request to disable back is made on purpose: with no profile it has no effect, and back
  // stays enabled at full alpha.
  openPane({.backDisabled = true});
  eng::Button& settings = paneButton("nav settings");
  EXPECT_FLOAT_EQ(settings.alpha, 0.3f);
  EXPECT_FALSE(settings.isEnabled());
  EXPECT_FLOAT_EQ(shelltest::findText(*device.nav().navHelpGroup(), "Revsions and Perks")->alpha, 0.3f);
  for (const char* id : {"nav helper", "nav back", "nav home", "nav rewards", "nav cancel"}) {
    EXPECT_TRUE(paneButton(id).isEnabled()) << id;
    EXPECT_FLOAT_EQ(paneButton(id).alpha, 1.0f) << id;
  }
  EXPECT_FLOAT_EQ(shelltest::findText(*device.nav().navHelpGroup(), "Back")->alpha, 1.0f);
  device.clearLog();
  // A dimmed button must not act: no click is heard and the pane stays open.
  device.tapCentre(settings);
  EXPECT_EQ(device.clicks(), 0);
  EXPECT_TRUE(device.nav().paneShown());
}

TEST_F(NavPaneTest, WithAProfileBackDisabledDimsBackAndItsCaption) {
  // The same request as in the test without a profile, now with one. The profile decides which
  // button is dimmed: back here, settings there.
  device.makeCurrentProfile();
  openPane({.backDisabled = true});
  EXPECT_FALSE(paneButton("nav back").isEnabled());
  EXPECT_FLOAT_EQ(paneButton("nav back").alpha, 0.3f);
  EXPECT_FLOAT_EQ(shelltest::findText(*device.nav().navHelpGroup(), "Back")->alpha, 0.3f);
  EXPECT_TRUE(paneButton("nav settings").isEnabled());
}

TEST_F(NavPaneTest, TheHelperBoxClosesThePaneAndBringsUpThePointer) {
  openPane();
  device.clearLog();
  device.tapCentre(paneButton("nav helper"));
  // The pane closes without a cancel, yet the scene stays and no click sounds, unlike the buttons
  // that lead to a screen.
  EXPECT_EQ(closings, std::vector<bool>{false});
  EXPECT_TRUE(device.nav().paneClosing());
  EXPECT_TRUE(device.app().module<lintrel::HelperPointer>().isHelperActive);
  EXPECT_EQ(device.clicks(), 0);
  EXPECT_EQ(current(), "host");
  device.wait(1100);
  EXPECT_FALSE(device.nav().paneShown());
}

TEST_F(NavPaneTest, ThePaneTakesTheTouchesMeantForTheScreenBelow) {
  openPane();
  // A corner of the drawer button that no pane button covers.
  device.clearLog();
  device.driver().tap(30, 25);
  // Both counts matter: the touch must neither reach the drawer button below nor set off a button
  // of the pane.
  EXPECT_EQ(device.drawerSounds(), 0);
  EXPECT_EQ(device.clicks(), 0);
}

TEST_F(NavPaneTest, OpeningASecondPaneReplacesTheFirst) {
  openPane({.backTarget = "menu"});
  device.nav().showNavPane({.backTarget = "host"});
  // Still two layers and not four, so the first pane's layers went before the second's were added.
  EXPECT_EQ(frontLayers(), 2u);
  EXPECT_EQ(device.nav().backOverrideTarget(), std::optional<std::string>("host"));
}

TEST_F(NavPaneTest, APaneOpenedWhileAnotherFadesOutKeepsItsOwnState) {
  openPane();
  device.nav().cancelNavigation();
  // Leaves the first pane in the middle of its fade. The second opens at 500 ms, and the 600 ms
  // that follow pass the moment when the first would have been cleaned up.
  device.wait(500);
  device.nav().showNavPane({.backTarget = "menu"});
  device.wait(600);
  // The end of the first fade must not take away the new pane or clear its back target.
  EXPECT_TRUE(device.nav().paneShown());
  EXPECT_EQ(device.nav().backOverrideTarget(), std::optional<std::string>("menu"));
  EXPECT_EQ(frontLayers(), 2u);
}

TEST_F(NavPaneTest, TheNavigationButtonOpensThePaneWithTheScreensWishes) {
  device.addScene("badges", Kind::NavPane, "Badges", {.pane = {.purge = "virarivi.newvirariviprofile"}});
  device.show("badges");
  device.tapCentre(*device.scene("badges").navButton);
  ASSERT_TRUE(device.nav().paneShown());
  // This scene asks only for a purge, so the back target stays empty and is not filled in by the
  // pane.
  EXPECT_EQ(device.nav().backOverrideTarget(), std::nullopt);
  EXPECT_EQ(device.nav().purgeKey(), std::optional<std::string>("virarivi.newvirariviprofile"));
}

}  // namespace
