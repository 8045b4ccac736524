/*
 * Checks the screen whose arrows spend and refund revision points. Each test prepares the current
 * profile first and shows the screen afterwards, then presses arrows and compares the value on
 * screen with the profile as stored. A step counts as right only when the value and the point
 * balance move together.
 */
#include <nlohmann/json.hpp>

#include "game/libraries/revisions/revisions.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;

struct TopRanked {
  CareerDevice device;
  eng::Button* up(const char* key) { return device.button(std::string("up ") + key); }
  eng::Button* down(const char* key) { return device.button(std::string("down ") + key); }
  // A missing value text gives "(none)", so the test fails with a readable comparison instead of
  // following a null pointer.
  std::string value(const char* key) {
    auto* text = testing_support::findNamed(device.current().view(), std::string("value ") + key);
    return text ? static_cast<eng::Text*>(text)->text() : "(none)";
  }
  // Reads the current profile again at each call, so it shows what a press has saved and not an
  // earlier copy.
  json stored() { return device.lib().getCurrentProfile()->toJson(); }
};

TEST(TopRanked, GuardsEveryLimitItselfWithArrowsThatNeverDim) {
  TopRanked s;
  // Level 7 with no spare point, one revision in mid-range and one at its high cap, so that each
  // limit can be met in a single visit.
  s.device.changeProfile([](json& p) {
    p[vp::level] = 7;
    p[vp::revisions] = {{"bonuspoints", 0.3}, {"extratime", 5}};
  });
  s.device.show(scenes::topRanked);
  EXPECT_NE(s.device.shown("Default"), nullptr);
  EXPECT_NE(s.device.shown("(next at level 8)"), nullptr);
  EXPECT_EQ(s.device.valueBeside("Available Points: ")->text(), "0");
  for (const auto& r : lintrel::revisions::details) {
    EXPECT_TRUE(s.up(r.name)->isEnabled()) << r.name;
    EXPECT_FLOAT_EQ(s.down(r.name)->alpha, 1.f) << r.name;
  }
  EXPECT_FALSE(s.device.button("save")->visible) << "a Save that is never shown";

  // With no point to spend, the press must not even create the key: value() falls back to null and
  // is compared with null.
  s.device.press(s.up("dropspeed"));
  EXPECT_EQ(s.stored()[vp::revisions].value("dropspeed", json()), json()) << "no point to spend";
  s.device.press(s.down("dropspeed"));
  EXPECT_EQ(s.value("dropspeed"), "100%") << "at its low cap, no refund";
  EXPECT_EQ(s.stored().value(vp::revisionPointsBalance, 0), 0);

  // One step down takes 0.3 to 0.2 and returns one point, so the balance goes from 0 to 1.
  s.device.press(s.down("bonuspoints"));
  EXPECT_EQ(s.value("bonuspoints"), "0.2%");
  EXPECT_EQ(s.device.valueBeside("Available Points: ")->text(), "1");
  // The comparison is exact. Plain subtraction of doubles gives 0.3 - 0.1 = 0.19999999999999998,
  // and 0.2 + 0.1 gives 0.30000000000000004, so steps that piled up such errors would fail here
  // and on the way back up.
  EXPECT_EQ(s.stored()[vp::revisions]["bonuspoints"], 0.2);
  // A point is available now, so only the cap can stop this step. The same point then pays for the
  // step of bonuspoints back to 0.3.
  s.device.press(s.up("extratime"));
  EXPECT_EQ(s.value("extratime"), "5s") << "at its high cap the point stays";
  s.device.press(s.up("bonuspoints"));
  EXPECT_EQ(s.stored()[vp::revisions]["bonuspoints"], 0.3) << "up then down returns exactly";
  EXPECT_EQ(s.stored()[vp::revisionPointsBalance], 0);
}

TEST(TopRanked, StepsTheProfileCurrentAtEntryNotOneAnotherScreenRead) {
  TopRanked s;
  s.device.show(scenes::revisions);  // reads Default
  s.device.lib().newProfile("Bea", lintrel::perks::bonusPoints, lintrel::BadgeItem{});
  s.device.lib().setCurrentProfile("Bea");
  // Has to follow setCurrentProfile, since the change is meant for Bea and not for Default.
  s.device.changeProfile([](json& p) {
    p[vp::level] = 40;
    p[vp::revisionPointsBalance] = 2;
  });
  s.device.show(scenes::topRanked);
  EXPECT_NE(s.device.shown("Bea"), nullptr);
  EXPECT_EQ(s.device.shown("(next at level 41)"), nullptr);
  // The first step takes bonusexp from nothing to 0.1 and the balance from 2 to 1.
  s.device.press(s.up("bonusexp"));
  EXPECT_EQ(s.stored()[vp::revisions]["bonusexp"], 0.1);
  EXPECT_EQ(s.stored()[vp::revisionPointsBalance], 1);
  const json other = s.device.lib().getProfile("Default")->toJson();
  // The key is tested with contains first, because operator[] on a const json must not be given a
  // key that is absent.
  EXPECT_FALSE(other.contains(vp::revisions) && other[vp::revisions].contains("bonusexp"));
  EXPECT_EQ(other.value(vp::revisionPointsBalance, 0), 0);
}

}  // namespace
