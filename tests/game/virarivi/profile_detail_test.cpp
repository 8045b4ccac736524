/*
 * Checks the profile detail screen against the stored profile and globals: its figures, the level
 * bar, the auto-connect box and the ways out of it. The tests write values into storage first and
 * then show the scene, because the figures are taken at entry; a later change needs the scene left
 * and shown again. Settings and the reward point balance come from the globals document, which the
 * profiles share, while the other figures come from the current profile. Taps go through the
 * device where a button has a name and through driver scripts where a text or a position is
 * enough.
 */
#include <nlohmann/json.hpp>

#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "tests/game/virarivi/career_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;
namespace globals = lintrel::globals;

struct ProfileDetail : ::testing::Test {
  CareerDevice device;
  // Bound to the device's own driver, so it must stay declared after device: members are
  // initialized in order of declaration.
  eng::Driver& driver = device.driver();
  void run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_TRUE(driver.run(line)) << line << ": " << driver.error();
  }
  std::string value(const std::string& label) {
    eng::Text* t = device.valueBeside(label);
    return t ? t->text() : "<none>";
  }
  // The node is used without a null check, so the detail scene must be the current one when this
  // is called.
  float fill() { return modestest::findNamed(device.current().view(), "level progress fill")->width(); }
  eng::Button* box() { return device.button("auto-connect"); }
  // An absent key gives a null JSON value, which equals neither true nor false, so a setting that
  // was never written fails both comparisons.
  json stored(const char* key) { return testing_support::storedGlobals(device.lib()).value(key, json()); }
};

TEST_F(ProfileDetail, ShowsTheCurrentProfilesFiguresAsStoredAtEachEntry) {
  device.changeGlobals([](json& g) { g[globals::rewardPointBalance] = 12345; });
  device.show(scenes::profileDetail);
  EXPECT_NE(device.shown("Default"), nullptr);
  EXPECT_NE(device.shown("Level 1: Detail"), nullptr);
  EXPECT_NE(device.shown("R:1000"), nullptr);
  EXPECT_EQ(value("Reward Points:"), "12,345") << "the balance all profiles share";
  for (const char* zero : {"Total Experience:", "Exp. This Level:", "Games Played:", "Games This Level:", "Solo Games:",
                           "Multiplayer Games:", "Multiplayer Won:", "Multiplayer Lost:", "Highest Score:"})
    EXPECT_EQ(value(zero), "0") << zero;
  EXPECT_EQ(value("Date Created:"), device.lib().getCurrentProfile()->toJson().value(vp::dateCreated, "")) << "as stored";

  // After a game (or another screen) the next entry shows the new figures; counts have no commas.
  device.show(scenes::perks);
  // The two kinds of number need values of four digits or more to tell them apart: experience and
  // score are grouped, 20000 as 20,000, while 1234 games stay 1234.
  device.changeProfile([](json& p) {
    p[vp::level] = 7;
    p[vp::cumulativeExperience] = 1234567;
    p[vp::experienceForLevel] = 20000;
    p[vp::gamesPlayed] = 1234;
    p[vp::multiplayerGamesWon] = 1001;
    p[vp::highestScore] = 98765;
    p[vp::eloRating] = 1432;
    p[vp::dateCreated] = "12/24/2026 09:05";
  });
  device.show(scenes::profileDetail);
  EXPECT_NE(device.shown("Level 7: Detail"), nullptr);
  EXPECT_NE(device.shown("R:1432"), nullptr);
  EXPECT_EQ(value("Total Experience:"), "1,234,567");
  EXPECT_EQ(value("Exp. This Level:"), "20,000");
  EXPECT_EQ(value("Highest Score:"), "98,765");
  EXPECT_EQ(value("Games Played:"), "1234");
  EXPECT_EQ(value("Multiplayer Won:"), "1001");
  EXPECT_EQ(value("Date Created:"), "12/24/2026 09:05");
}

// The full bar is 300 wide. At level 1, 20000 experience fills 150, half of it, so the threshold
// there is 40000; at level 39, 400000 is half of 800000. Level 40 is full from the first frame
// whatever the experience, here 5, and at level 3 the 200000 is held at 300.
TEST_F(ProfileDetail, TheLevelBarGrowsToTheShareOfTheNextThreshold) {
  struct Case {
    long long level, experience;
    float atOnce, grown;
  };
  const Case cases[] = {
      {1, 0, 0, 0},        {1, 20000, 0, 150},  {39, 400000, 0, 150}, {39, 799999, 0, 300},
      {40, 5, 300, 300},   {3, 200000, 0, 300},  // more than the threshold stays on the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.experience));
    device.changeProfile([&](json& p) {
      p[vp::level] = c.level;
      p[vp::experienceForLevel] = c.experience;
    });
    // The width is read twice: right after entry, before the growth has begun, and again once the
    // wait has let it finish.
    device.show(scenes::profileDetail);
    EXPECT_FLOAT_EQ(fill(), c.atOnce);
    device.wait(2500);
    EXPECT_FLOAT_EQ(fill(), c.grown);
    // Leaves the screen so that the next case is a new entry and its bar starts over.
    device.show(scenes::careerHome);
  }
}

TEST_F(ProfileDetail, AutoConnectTurnsOnAtATapAndOffOnlyWhenConfirmed) {
  device.show(scenes::profileDetail);
  EXPECT_EQ(stored(globals::autoConnect), true) << "an absent setting is on, and stored so";
  EXPECT_EQ(box()->label(), "X");

  auto& alerts = device.app().alerts();
  device.press(box());
  ASSERT_EQ(alerts.count(), 1u);
  EXPECT_EQ(alerts.open().back().message, vp::S_autoConnect_Message);
  // Button 2 declines and button 1, pressed further down, confirms. The step after each press lets
  // the app act on the answer before the label is read.
  alerts.press(2);
  device.step();
  EXPECT_EQ(box()->label(), "X") << "the second button changes nothing";
  EXPECT_EQ(stored(globals::autoConnect), true);

  device.press(box());
  // A count of 1 also shows that the declined alert was closed and not left beneath the new one.
  ASSERT_EQ(alerts.count(), 1u) << "the next tap asks again";
  alerts.press(1);
  device.step();
  EXPECT_EQ(box()->label(), "");
  EXPECT_EQ(stored(globals::autoConnect), false);

  // A new entry must read the stored false and leave it alone; the default of on is for a setting
  // that is absent.
  device.show(scenes::careerHome);
  device.show(scenes::profileDetail);
  EXPECT_EQ(box()->label(), "") << "the stored choice";
  EXPECT_EQ(stored(globals::autoConnect), false);
  device.press(box());
  EXPECT_EQ(alerts.count(), 0u) << "on takes no confirmation";
  EXPECT_EQ(box()->label(), "X");
  EXPECT_EQ(stored(globals::autoConnect), true);
}

TEST_F(ProfileDetail, LeadsToRevisionsPerksAndChangeBadge) {
  device.app().module<lintrel::Navigation>().navigateSettings();
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::profileDetail) << "the pane's settings button";
  // Each way out is tried from a fresh goto, since the tap before it has left the screen. The tap
  // at 90 90 opens the badges, and the last one, at 85 1195, opens the navigation pane that is
  // checked below.
  run({"wait 300", "tap-text Perks", "wait 300", "expect-scene virarivi.perks", "goto virarivi.virariviprofiledetail",
       "wait 300", "tap-text Revisions", "wait 300", "expect-scene virarivi.revisions",
       "goto virarivi.virariviprofiledetail", "wait 1200", "expect-text Change Badge and Background Theme",
       "tap 90 90", "wait 300", "expect-scene virarivi.badges", "goto virarivi.virariviprofiledetail", "wait 300",
       "tap 85 1195", "wait 300"});
  auto& nav = device.app().module<lintrel::Navigation>();
  EXPECT_TRUE(nav.paneShown());
  EXPECT_EQ(nav.backOverrideTarget(), std::string(scenes::careerHome));
}

}  // namespace
