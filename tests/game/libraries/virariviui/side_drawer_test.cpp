/*
 * Runs the side drawer on a headless device by tapping its buttons, letting time pass and reading
 * the result. The host scene builds its drawer when it enters and closes it when it exits, so
 * moving between scenes exercises the drawer's whole life. Opening slides the screen's own view to
 * x 350 and uncovers the drawer group, which lies in the stage's back layer. The tests read that
 * view's x, the group, the log lines for sounds and clicks, the channel volumes and the switches
 * stored in globals.json. Waits of 480 ms let a slide finish before the next tap.
 */
#include "game/libraries/virariviui/side_drawer.hpp"

#include "engine/audio/audio.hpp"
#include "game/libraries/sounds/channels.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace {

using Kind = shelltest::HostScene::Kind;

class SideDrawerTest : public ::testing::Test {
 protected:
  // The host scene is shown before the log is cleared, so sound and click counts start at zero
  // with a closed drawer already built. The edition parameter lets a derived fixture run on
  // another edition.
  explicit SideDrawerTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {
    device.addScene("host", Kind::Drawer, "Host");
    device.addScene("second", Kind::Drawer, "Second");
    device.addScene("pane screen", Kind::NavPane, "Pane");
    device.show("host");
    device.clearLog();
  }
  eng::Group& view() { return device.scene("host").view(); }
  // Taps the button of whichever scene is current, at the place it has slid to. The current scene
  // must be of the Drawer kind, since the other kinds leave drawerButton null.
  void pressDrawerButton() { device.tapCentre(*device.scene(current()).drawerButton); }
  std::string current() { return device.app().scenes().currentKey(); }
  // Recognises an entry by its "qdwDest" field, so buttons without one are not counted. The drawer
  // must exist when this is called, and the raw pointers are good only as long as that drawer.
  std::vector<eng::Button*> entries() {
    std::vector<eng::Button*> found;
    for (auto& child : device.drawer().drawerGroup()->children())
      if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->fields.count("qdwDest")) found.push_back(b);
    return found;
  }
  // Returns null when no entry leads to the key, which the premium test relies on. The field must
  // hold a std::string, or the any_cast throws.
  eng::Button* entryTo(const std::string& dest) {
    for (auto* b : entries())
      if (std::any_cast<std::string>(b->fields.at("qdwDest")) == dest) return b;
    return nullptr;
  }
  float volume(int channel) { return device.app().audio().getVolume(channel); }

  shelltest::ShellDevice device;
};

TEST_F(SideDrawerTest, TheDrawerIsBuiltHiddenBehindTheScreen) {
  ASSERT_NE(device.drawer().drawerGroup(), nullptr);
  EXPECT_FALSE(device.drawer().drawerGroup()->visible);
  EXPECT_EQ(device.drawer().drawerGroup()->parent(), &device.app().stage().back());
  EXPECT_FALSE(device.drawer().isDrawerOpen());
}

TEST_F(SideDrawerTest, TheDrawerButtonSlidesTheScreenOpenAndBackWithTheDrawerSoundEachWay) {
  pressDrawerButton();
  // The open state flips on the press itself, while the slide has only begun.
  EXPECT_TRUE(device.drawer().isDrawerOpen());
  EXPECT_TRUE(device.drawer().drawerGroup()->visible);
  device.wait(480);
  EXPECT_FLOAT_EQ(view().x, 350);

  pressDrawerButton();  // the button slid along with the screen
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  // Halfway through the closing slide the drawer must still be visible, because the screen does
  // not yet cover it. It is hidden only once the view is back at 0.
  device.wait(240);
  EXPECT_TRUE(device.drawer().drawerGroup()->visible);
  device.wait(240);
  EXPECT_FLOAT_EQ(view().x, 0);
  EXPECT_FALSE(device.drawer().drawerGroup()->visible);
  // One sound for opening and one for closing; both directions log the same closeDrawerSound line.
  EXPECT_EQ(device.drawerSounds(), 2);
}

TEST_F(SideDrawerTest, EveryFreeEntryLeadsToItsScreen700msAfterThePressWithoutTransition) {
  // Each pair is a destination key and the top edge of its entry. The first seven follow one
  // another about 88 apart, and the last two stand lower down, at 970 and 1058.
  const std::pair<const char*, float> expected[] = {
      {"menu", 10},
      {"virarivi.virariviplaytype", 99},
      {"modes", 187},
      {"classicintro", 275},
      {"virarivi.rewardstore.rewardstorehome", 363},
      {"virarivi.multiplayer.facebook", 451},
      {"scores", 539},
      {"ourgames", 970},
      {"kredits", 1058},
  };
  ASSERT_EQ(entries().size(), std::size(expected));
  // The destinations are Plain scenes that build no drawer, so a null drawer group after the tap
  // can only mean that the host's drawer was removed.
  for (auto [dest, top] : expected) device.addScene(dest, Kind::Plain);
  for (auto [dest, top] : expected) {
    // The previous round ended on another screen with the drawer gone; entering the host again
    // builds a new one.
    device.show("host");
    pressDrawerButton();
    device.wait(480);
    eng::Button* entry = entryTo(dest);
    ASSERT_NE(entry, nullptr) << dest;
    EXPECT_FLOAT_EQ(entry->contentBounds().yMin, top) << dest;
    EXPECT_FLOAT_EQ(entry->contentBounds().xMin, 9) << dest;
    device.clearLog();
    device.tapCentre(*entry);  // released one frame in, 33 ms before the tap ends
    EXPECT_EQ(device.drawerSounds(), 1) << dest;
    device.wait(460);
    EXPECT_EQ(device.drawer().drawerGroup(), nullptr) << dest;
    EXPECT_FLOAT_EQ(view().x, 0) << dest;
    device.wait(150);  // 667 ms after the release
    EXPECT_EQ(device.clicks(), 0) << dest;
    // These 40 ms carry the time since the release from 667 to about 707 ms, so the two click
    // checks stand on either side of the 700 ms delay.
    device.wait(40);
    EXPECT_EQ(device.clicks(), 1) << dest;
    EXPECT_EQ(device.countLog(std::string("### drawer entry to \"") + dest + "\""), 1);
    EXPECT_EQ(current(), dest);
  }
}

TEST_F(SideDrawerTest, AnEntryToAScreenNotYetBuiltLogsItsKeyAndSlidesTheDrawerShut) {
  pressDrawerButton();
  device.wait(480);
  device.clearLog();
  // Nothing is registered under this key here, so the press has no screen to go to and must leave
  // the host usable.
  device.tapCentre(*entryTo("kredits"));
  device.wait(800);
  EXPECT_EQ(device.countLog("no scene is registered under \"kredits\""), 1);
  EXPECT_EQ(current(), "host");
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  EXPECT_FLOAT_EQ(view().x, 0);
  EXPECT_EQ(device.clicks(), 0);
  // The log was cleared after the opening, so the one sound is that of the drawer sliding shut.
  EXPECT_EQ(device.drawerSounds(), 1);
  pressDrawerButton();  // the drawer stayed for the button
  EXPECT_TRUE(device.drawer().isDrawerOpen());
}

// The screen shown would not enter again and build a new drawer: the entry only slides it shut.
TEST_F(SideDrawerTest, AnEntryNamingTheShownScreenSlidesTheDrawerShutAndKeepsIt) {
  device.addScene("menu", Kind::Drawer, "Menu");
  device.show("menu");
  pressDrawerButton();
  device.wait(480);
  device.clearLog();
  device.tapCentre(*entryTo("menu"));
  device.wait(800);
  EXPECT_EQ(current(), "menu");
  // The single enter is the one from show(). A second would mean that the scene had been entered
  // again by its own entry.
  EXPECT_EQ(device.visits("menu").enters, 1);
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  EXPECT_FLOAT_EQ(device.scene("menu").view().x, 0);
  ASSERT_NE(device.drawer().drawerGroup(), nullptr);
  EXPECT_FALSE(device.drawer().drawerGroup()->visible);
  EXPECT_EQ(device.clicks(), 0);
  pressDrawerButton();
  device.wait(480);
  EXPECT_TRUE(device.drawer().isDrawerOpen());
  EXPECT_FLOAT_EQ(device.scene("menu").view().x, 350);
}

// The back key leads to the menu; on the menu itself it shuts the open drawer.
TEST_F(SideDrawerTest, TheBackKeyOnTheMenuWithTheDrawerOpenShutsTheDrawer) {
  device.addScene("menu", Kind::Drawer, "Menu");
  device.show("menu");
  pressDrawerButton();
  device.wait(480);
  device.nav().navigate("menu");  // what the back key does
  device.wait(480);
  EXPECT_EQ(current(), "menu");
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  EXPECT_FLOAT_EQ(device.scene("menu").view().x, 0);
  pressDrawerButton();
  EXPECT_TRUE(device.drawer().isDrawerOpen());
}

TEST_F(SideDrawerTest, AnEntryToABuiltScreenEntersItAtOnceWithTheNextScreensDrawerClosed) {
  pressDrawerButton();
  device.wait(480);
  // The menu is registered only after the host's drawer was built, so an entry cannot settle at
  // build time whether its screen exists.
  device.addScene("menu", Kind::Drawer, "Menu");
  device.tapCentre(*entryTo("menu"));
  device.wait(700);
  // One more frame after the 700 ms lets the scene change take effect before the current key is
  // read.
  device.app().step();
  EXPECT_EQ(current(), "menu");
  EXPECT_FALSE(device.app().scenes().busy());  // no transition
  // This is the menu's own drawer, built as the menu entered, and not the host's left over.
  ASSERT_NE(device.drawer().drawerGroup(), nullptr);
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  EXPECT_FALSE(device.drawer().drawerGroup()->visible);
}

TEST_F(SideDrawerTest, LeavingWithTheDrawerOpenSlidesBackWithTheSoundAndRemovesItAfterTheSlide) {
  // The two destinations differ in what they leave behind: the pane screen builds no drawer, while
  // the second screen builds its own as the old one is still sliding away.
  for (const char* next : {"pane screen", "second"}) {
    device.show("host");
    pressDrawerButton();
    device.wait(480);
    // Held weakly: the drawer is freed once its slide is over.
    std::weak_ptr<eng::DisplayObject> old = device.drawer().drawerGroup()->weak_from_this();
    device.clearLog();
    device.nav().navigate(next);
    device.app().step();
    EXPECT_EQ(device.drawerSounds(), 1) << next;
    // The old drawer has to outlive the scene change, since the leaving screen is still sliding
    // over it.
    ASSERT_FALSE(old.expired()) << next;
    EXPECT_TRUE(old.lock()->onStage()) << next;
    device.wait(480);
    auto left = old.lock();
    EXPECT_TRUE(!left || !left->onStage()) << next;
    // The back layer holds nothing but drawers in these tests, so its child count is the number of
    // drawers: one for the second screen, none for the pane screen.
    EXPECT_EQ(device.app().stage().back().numChildren(), std::string(next) == "second" ? 1u : 0u) << next;
  }
}

// With no slide to wait for, a single frame is enough for the drawer to be gone.
TEST_F(SideDrawerTest, LeavingWithTheDrawerClosedRemovesItAtOnceAndSilently) {
  device.nav().navigate("pane screen");
  device.app().step();
  EXPECT_EQ(device.drawer().drawerGroup(), nullptr);
  EXPECT_EQ(device.app().stage().back().numChildren(), 0u);
  EXPECT_EQ(device.drawerSounds(), 0);
}

TEST_F(SideDrawerTest, TheNextDrawerScreenStartsWithAClosedDrawerOfItsOwn) {
  pressDrawerButton();
  device.wait(480);
  device.nav().navigate("second");
  device.wait(600);
  // The host's drawer has finished its slide and left, so the only child is the one belonging to
  // the second screen.
  EXPECT_EQ(device.app().stage().back().numChildren(), 1u);
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  device.clearLog();
  pressDrawerButton();
  EXPECT_TRUE(device.drawer().isDrawerOpen());
  device.wait(480);
  EXPECT_FLOAT_EQ(device.scene("second").view().x, 350);
}

TEST_F(SideDrawerTest, ADrawerBuiltTwiceForOneScreenLeavesOne) {
  // The host already built a drawer on entering, so these calls are the second and third builds
  // for the same view.
  device.drawer().createDrawer(view());
  device.drawer().createDrawer(view());
  EXPECT_EQ(device.app().stage().back().numChildren(), 1u);
}

TEST_F(SideDrawerTest, TheSoundSwitchNeverStoredShowsOnAndItsFirstPressKeepsItOn) {
  auto& audio = device.app().audio();
  float orig = device.app().module<lintrel::Sounds>().origVolume;
  EXPECT_NE(device.drawer().soundButton()->options().defaultFile.find("drawer_sound_button.png"), std::string::npos);
  // Moves the channels off their starting volume, so that the press can be seen to set them and
  // not merely leave them alone.
  for (int ch : {1, 2, 6}) audio.setVolume(0.5f, ch);

  device.tapCentre(*device.drawer().soundButton());  // hidden drawers take no touches
  EXPECT_EQ(device.onDisk("globals.json").count("soundEnabled"), 0u);
  pressDrawerButton();
  device.wait(480);
  // With nothing stored the press writes true, which matches the look already shown; only the next
  // press turns the sound off.
  device.tapCentre(*device.drawer().soundButton());
  EXPECT_EQ(device.onDisk("globals.json")["soundEnabled"], true);
  EXPECT_NE(device.drawer().soundButton()->options().defaultFile.find("drawer_sound_button.png"), std::string::npos);
  for (int ch : {1, 2, 6}) EXPECT_FLOAT_EQ(volume(ch), orig) << ch;

  device.tapCentre(*device.drawer().soundButton());
  EXPECT_EQ(device.onDisk("globals.json")["soundEnabled"], false);
  EXPECT_NE(device.drawer().soundButton()->options().defaultFile.find("drawer_sound_dis_button.png"),
            std::string::npos);
  for (int ch : {1, 2, 6}) EXPECT_FLOAT_EQ(volume(ch), 0) << ch;
  // Channels 3, 4 and 5 keep their volume, as the sound switch acts on 1, 2 and 6.
  for (int ch : {3, 4, 5}) EXPECT_FLOAT_EQ(volume(ch), 1) << ch;
}

TEST_F(SideDrawerTest, TheMusicSwitchNeverStoredShowsOffAndItsFirstPressTurnsTheMusicChannelsTo02) {
  auto& sounds = device.app().module<lintrel::Sounds>();
  sounds.playMusicChannel = 9;  // a play that landed elsewhere moves the live channel
  EXPECT_NE(device.drawer().musicButton()->options().defaultFile.find("drawer_music_dis_button.png"),
            std::string::npos);
  pressDrawerButton();
  device.wait(480);
  device.tapCentre(*device.drawer().musicButton());
  EXPECT_EQ(device.onDisk("globals.json")["musicEnabled"], true);
  // Channel 9 is included because the switch follows playMusicChannel as it stands at the press,
  // besides the channels 3 and 4.
  for (int ch : {3, 4, 9}) EXPECT_FLOAT_EQ(volume(ch), 0.2f) << ch;
  EXPECT_NE(device.drawer().musicButton()->options().defaultFile.find("drawer_music_button.png"), std::string::npos);

  device.tapCentre(*device.drawer().musicButton());
  EXPECT_EQ(device.onDisk("globals.json")["musicEnabled"], false);
  for (int ch : {3, 4, 9}) EXPECT_FLOAT_EQ(volume(ch), 0) << ch;
  for (int ch : {1, 2, 6}) EXPECT_FLOAT_EQ(volume(ch), 1) << ch;
}

TEST_F(SideDrawerTest, TheSwitchesWriteTheGlobalsDocumentAndLeaveThePrefsDocumentAlone) {
  nlohmann::json prefs = {{"soundEnabled", 0}, {"musicEnabled", 0}, {"theme", "arcade"}};
  // The temporary stream closes at the end of this statement, so the document is fully written
  // before any switch is pressed.
  std::ofstream(device.documentPath("prefs.json")) << prefs.dump();
  pressDrawerButton();
  device.wait(480);
  device.tapCentre(*device.drawer().soundButton());
  device.tapCentre(*device.drawer().musicButton());
  EXPECT_EQ(device.onDisk("prefs.json"), prefs);
  auto globalsDoc = device.onDisk("globals.json");
  // Both first presses store true, although the prefs document holds 0 under the same names: its
  // values are not taken as the switches' state.
  EXPECT_EQ(globalsDoc["soundEnabled"], true);
  EXPECT_EQ(globalsDoc["musicEnabled"], true);
}

TEST_F(SideDrawerTest, AScreenBuiltAfterAPressShowsTheStoredSwitches) {
  pressDrawerButton();
  device.wait(480);
  // The first press only stores true, so it takes two to store the sound as off.
  device.tapCentre(*device.drawer().soundButton());
  device.tapCentre(*device.drawer().soundButton());  // sound off
  device.tapCentre(*device.drawer().musicButton());  // music on
  device.nav().navigate("second");
  device.wait(600);
  EXPECT_NE(device.drawer().soundButton()->options().defaultFile.find("drawer_sound_dis_button.png"),
            std::string::npos);
  EXPECT_NE(device.drawer().musicButton()->options().defaultFile.find("drawer_music_button.png"), std::string::npos);
}

TEST_F(SideDrawerTest, TheDrawerButtonDoesNothingWithoutADrawer) {
  // The drawer is closed, so this removes it at once and leaves the button with nothing to open.
  device.drawer().closeDrawer(view());
  device.clearLog();
  pressDrawerButton();
  device.wait(480);
  EXPECT_FLOAT_EQ(view().x, 0);
  EXPECT_EQ(device.drawerSounds(), 0);
}

TEST_F(SideDrawerTest, ABoardsDrawerButtonStartsInertAndRunsItsPauseFirst) {
  int pauses = 0;
  // Two buttons in the same place would both be candidates for the tap, and the host's live one
  // could open the drawer.
  device.scene("host").drawerButton->removeSelf();  // the board's button stands in its place
  auto button = lintrel::addDrawerButton(device.app(), view(), {.enabled = false, .beforeOpen = [&] { ++pauses; }});
  EXPECT_FLOAT_EQ(button->alpha, 0.7f);
  device.tapCentre(*button);
  // A disabled button must not run the beforeOpen callback either, not just leave the drawer shut.
  EXPECT_EQ(pauses, 0);
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  lintrel::setDrawerButtonEnabled(*button, true);
  EXPECT_FLOAT_EQ(button->alpha, 1.0f);
  device.tapCentre(*button);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(device.drawer().isDrawerOpen());
}

class ProDrawerTest : public SideDrawerTest {
 protected:
  ProDrawerTest() : SideDrawerTest(lintrel::premium::edition()) {}
};

// The two missing entries stood at 363 and 451 in the basic edition. The scores entry closes the
// gap by moving up two steps of 88, from 539 to 363.
TEST_F(ProDrawerTest, SevenEntriesWithScoresMovedUpAndNoStoreOrShare) {
  EXPECT_EQ(entries().size(), 7u);
  EXPECT_EQ(entryTo("virarivi.rewardstore.rewardstorehome"), nullptr);
  EXPECT_EQ(entryTo("virarivi.multiplayer.facebook"), nullptr);
  ASSERT_NE(entryTo("scores"), nullptr);
  EXPECT_FLOAT_EQ(entryTo("scores")->contentBounds().yMin, 363);
}

}  // namespace
