// The profiles file is the device's to change: a stored level far past the top and a name of
// thousands of letters still fit the career screens, the level shown within the game's levels and
// the name cut as New Profile cuts a typed one.
#include <climits>

#include "engine/driver/driver.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"
#include "tests/game/career/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;

constexpr float kW = 800;
// Where the head of each kind of screen ends: the red rule of the profile screens and of Choose
// Profile, and the level bar's line on the career home.
constexpr float kProfileRuleY = 175, kChooseRuleY = 220, kCareerHomeHeadY = 100;

std::string longName() {
  std::string name;
  for (int i = 0; i < 6666; ++i) name += "Zo\xC3\xAB";  // "Zoë"
  return name + "Zo";  // 20,000 letters
}

// A device whose one profile came from a file written elsewhere: its name is 20,000 letters long and
// its level the largest number the file can hold.
struct StoredProfile : ::testing::Test {
  CareerDevice device;
  const std::string name = longName();
  const std::string shown = "Zo\xC3\xAB" "Zo\xC3\xAB" "Zo\xC3\xAB" "Z";  // its first ten letters
  void SetUp() override {
    ASSERT_TRUE(device.lib().writeJSONFile(
        "profiles.json", json::array({{{vp::name, name}, {vp::level, LLONG_MAX}, {vp::current, "true"}}})));
    ASSERT_NE(device.lib().getCurrentProfile(), nullptr);
  }
  // The text is shown whole on one line of the screen's head, and inside the screen when it is not a
  // wrapping box (a box's bounds are the box's, not its letters').
  void expectInTheHead(const std::string& words, float headEnd, bool wraps = false) {
    auto text = testing_support::shownText(device.driver(), words);
    ASSERT_TRUE(text.has_value()) << words;
    EXPECT_GE(text->bounds.xMin, 0) << words;
    if (!wraps) EXPECT_LE(text->bounds.xMax, kW) << words;
    EXPECT_LE(text->bounds.yMax, headEnd) << words;
  }
};

TEST_F(StoredProfile, TheCareerHomeShowsTheTopLevel) {
  device.show(scenes::careerHome);
  expectInTheHead("Career Level 40", kCareerHomeHeadY);
  auto title = testing_support::shownText(device.driver(), "Career Level 40");
  ASSERT_TRUE(title.has_value());
  EXPECT_LT(title->bounds.xMax, modestest::findNamed(device.current().view(), "level bar track")->contentBounds().xMin)
      << "the title ends before the level bar";
  device.shoot("career_home_stored_level");
}

TEST_F(StoredProfile, ChooseProfileShowsTheNameCutAsNewProfileCutsItAndTheTileStillChoosesIt) {
  ASSERT_EQ(vp::cutProfileName(name), shown);
  const std::string stored = device.lib().getCurrentProfile()->name;
  device.show(scenes::chooseProfile);
  expectInTheHead("Current: " + shown, kChooseRuleY, /*wraps=*/true);
  EXPECT_TRUE(device.driver().hasText(shown)) << "the tile's label";
  EXPECT_FALSE(device.driver().hasText(name));
  EXPECT_TRUE(modestest::findNamed(device.current().view(), "current mark")->visible) << "the tile is the profile's";
  device.shoot("choose_profile_stored_name");
  ASSERT_TRUE(device.driver().tapText(shown)) << device.driver().error();
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::careerHome);
  EXPECT_EQ(device.lib().getCurrentProfile()->name, stored) << "the tile chose the profile as stored";
}

TEST_F(StoredProfile, TheProfileScreensShowTheCutNameAndTheTopLevel) {
  struct Case {
    const char* scene;
    const char* heading;
  };
  for (const Case& c : {Case{scenes::profileDetail, "Level 40: Detail"}, Case{scenes::perks, "Level 40: Perks"},
                        Case{scenes::revisions, "Level 40: Revisions"}, Case{scenes::badges, "Level 40: Change Badge"}}) {
    SCOPED_TRACE(c.scene);
    device.show(c.scene);
    expectInTheHead(shown, kProfileRuleY);
    expectInTheHead(c.heading, kProfileRuleY);
    EXPECT_FALSE(device.driver().hasText(name));
  }
  device.show(scenes::profileDetail);
  device.shoot("profile_detail_stored_profile");
}

}  // namespace
