/*
 * Exercises how a background picture is chosen and where it is placed, on a simulated device. Each
 * test starts with a device of its own, calls setRandomStage with an optional pack name and force
 * flag, and then reads the picture in use, the display tree behind the scenes or the saved
 * globals. Stored values have to be planted before the call under test, since a call without a
 * pack name takes the pack from them.
 */
#include "game/libraries/virariviui/background_stage.hpp"

#include "tests/game/libraries/virariviui/shell_test_support.hpp"
#include "support/stored_globals.hpp"

namespace {

class BackgroundStageTest : public ::testing::Test {
 protected:
  lintrel::BackgroundStage& stage() { return device.app().module<lintrel::BackgroundStage>(); }
  // Gives an empty string while no picture is placed, so a membership check fails with a readable
  // message instead of following a null pointer.
  std::string shown() { return stage().currentBackground() ? stage().currentBackground()->path() : ""; }
  bool inPack(const std::string& pack, const std::string& path) {
    auto& pictures = lintrel::backgroundPacks().at(pack);
    return std::find(pictures.begin(), pictures.end(), path) != pictures.end();
  }
  // Merges instead of replacing: update overwrites the keys passed in and keeps the rest of the
  // stored document, so a test names just the values it depends on.
  void storeGlobals(const nlohmann::json& values) {
    auto doc = testing_support::storedGlobals(device.lib());
    doc.update(values);
    testing_support::plantGlobals(device.lib(), doc);
  }
  shelltest::ShellDevice device;
};

TEST_F(BackgroundStageTest, TheFirstCallPutsAPictureOfThePackInUseUnderTheOverlayBehindEveryScene) {
  stage().setRandomStage();
  EXPECT_TRUE(inPack("Default", shown())) << shown();
  auto* layer = stage().currentBackground()->parent();
  EXPECT_EQ(layer->parent(), &device.app().stage().back());
  ASSERT_EQ(layer->numChildren(), 2u);
  EXPECT_EQ(static_cast<eng::Image&>(*layer->children()[1]).path(), "assets/themes/skyscrapers/static_background.png");
  EXPECT_FLOAT_EQ(stage().currentBackground()->contentBounds().xMin, 0);
  EXPECT_FLOAT_EQ(stage().currentBackground()->contentBounds().width(), 800);
  EXPECT_FLOAT_EQ(stage().currentBackground()->contentBounds().height(), 1280);
}

TEST_F(BackgroundStageTest, WithoutPackOrForceAPlacedPictureStays) {
  stage().setRandomStage();
  auto* first = stage().currentBackground();
  for (int i = 0; i < 10; ++i) stage().setRandomStage();
  EXPECT_EQ(stage().currentBackground(), first);
}

TEST_F(BackgroundStageTest, ForceDrawsAgainFromTheStoredPackAndReplacesTheEarlierPictures) {
  storeGlobals({{"currentBGPack", "Nebula"}});
  std::set<std::string> drawn;
  // Forty draws make it very unlikely that a pack with several pictures gives the same one each
  // time, so a second distinct path shows that force really draws again.
  for (int i = 0; i < 40; ++i) {
    stage().setRandomStage(std::nullopt, true);
    EXPECT_TRUE(inPack("Nebula", shown())) << shown();
    drawn.insert(shown());
  }
  EXPECT_GT(drawn.size(), 1u);
  // Still one picture and one overlay after forty draws: earlier pictures are removed, not stacked
  // up.
  EXPECT_EQ(stage().currentBackground()->parent()->numChildren(), 2u);
}

TEST_F(BackgroundStageTest, ANamedPackIsAPreviewThatLeavesTheStoredPackAlone) {
  storeGlobals({{"currentBGPack", "Moon"}, {"bgPacks", {"Default", "Moon", "Galaxy"}}});
  stage().setRandomStage("Galaxy");
  EXPECT_TRUE(inPack("Galaxy", shown())) << shown();
  EXPECT_EQ(device.onDisk("globals.json")["currentBGPack"], "Moon");
}

TEST_F(BackgroundStageTest, AnAbsentOwnedPackListIsCreatedWithTheDefaultPackAndSaved) {
  stage().setRandomStage();
  EXPECT_EQ(device.onDisk("globals.json")["bgPacks"], (nlohmann::json{"Default"}));
}

TEST_F(BackgroundStageTest, AnOwnedPackListThatIsThereIsKept) {
  storeGlobals({{"bgPacks", {"Default", "Nebula"}}});
  stage().setRandomStage("Nebula");
  EXPECT_EQ(device.onDisk("globals.json")["bgPacks"], (nlohmann::json{"Default", "Nebula"}));
}

TEST_F(BackgroundStageTest, APackNameThatIsNoPackKeepsWhatIsShown) {
  // Tried twice, because the unknown name must neither place a first picture nor disturb one
  // already shown.
  stage().setRandomStage("Sunset");
  EXPECT_EQ(stage().currentBackground(), nullptr);
  EXPECT_EQ(device.app().stage().back().numChildren(), 0u);
  stage().setRandomStage();
  auto* first = stage().currentBackground();
  stage().setRandomStage("Sunset");
  EXPECT_EQ(stage().currentBackground(), first);
}

TEST_F(BackgroundStageTest, DrawingABackgroundLeavesTheAppsSharedGeneratorAlone) {
  // A copy taken beforehand gives the value the shared generator would produce next; a draw taken
  // from it by the background would put the two out of step.
  eng::Random before = device.app().random();
  for (int i = 0; i < 5; ++i) stage().setRandomStage(std::nullopt, true);
  EXPECT_EQ(device.app().random().next(), before.next());
}

TEST_F(BackgroundStageTest, TheBackgroundLiesUnderTheSideDrawer) {
  device.addScene("host", shelltest::HostScene::Kind::Drawer, "Host");
  device.show("host");
  stage().setRandomStage(std::nullopt, true);
  auto& back = device.app().stage().back();
  ASSERT_EQ(back.numChildren(), 2u);
  EXPECT_EQ(back.children()[0].get(), stage().currentBackground()->parent());
  EXPECT_EQ(back.children()[1].get(), device.drawer().drawerGroup());
}

}  // namespace
