/*
 * Checks the revisions screen, where points are spent and given back in steps on six values. The
 * fixture finds arrows by the revision's key and values by the label a player reads, translating
 * one into the other by position. One test reads a new profile, where no arrow can be used; the
 * other gives a profile points, steps values up and down and compares the screen, the balance and
 * the stored numbers. The points must add up again once every step has been undone.
 */
#include <array>
#include <nlohmann/json.hpp>

#include "game/libraries/revisions/revisions.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
namespace scenes = lintrel::scenes;
namespace rv = lintrel::revisions;

struct RevisionsScreen {
  CareerDevice device;
  eng::Button* up(const char* key) { return device.button(std::string("up ") + key); }
  eng::Button* down(const char* key) { return device.button(std::string("down ") + key); }
  // The value of the row with this label, found by the row's revision key.
  std::string value(const char* label) {
    // The label's index is used directly in rv::details, so both lists must keep the same order.
    // An unknown label and a missing text give different answers, which tells a typing error from
    // a row that is not drawn.
    for (std::size_t i = 0; i < kLabels.size(); ++i)
      if (kLabels[i] == std::string(label)) {
        auto* text = testing_support::findNamed(device.current().view(), std::string("value ") + rv::details[i].name);
        return text ? static_cast<eng::Text*>(text)->text() : "(none)";
      }
    return "(no such row)";
  }
  std::string balance() { return device.valueBeside("Available Points: ")->text(); }
  static constexpr std::array<const char*, 6> kLabels{"Drop Speed: ",       "Wildcard Chance: ", "Bonus Points: ",
                                                      "Switch Reduction: ", "Extra Time: ",      "Bonus Experience: "};
  // Read as a double and compared exactly by the tests, so a small rounding error in the stored
  // value shows.
  double stored(const char* key) { return device.lib().getCurrentProfile()->toJson()["revisions"][key].get<double>(); }
};

TEST(RevisionsScreen, ANewProfileHasEveryArrowDimmedAndTheLowCaps) {
  RevisionsScreen s;
  s.device.show(scenes::revisions);
  EXPECT_NE(s.device.shown("Level 1: Revisions"), nullptr);
  EXPECT_NE(s.device.shown("(next at level 2)"), nullptr);
  EXPECT_EQ(s.balance(), "0");
  const std::pair<const char*, const char*> shown[] = {
      {"Drop Speed: ", "100%"}, {"Wildcard Chance: ", "5%"}, {"Bonus Points: ", "0%"},
      {"Switch Reduction: ", "0s"}, {"Extra Time: ", "0s"}, {"Bonus Experience: ", "0%"}};
  for (auto [label, value] : shown) EXPECT_EQ(s.value(label), value) << label;
  // Up is shut because there are no points to spend, and down because each value stands at its
  // start with nothing to give back.
  for (const rv::Detail& r : rv::details) {
    EXPECT_FALSE(s.up(r.name)->isEnabled()) << r.name;
    EXPECT_EQ(s.up(r.name)->alpha, 0.3f) << r.name;
    EXPECT_FALSE(s.down(r.name)->isEnabled()) << r.name;
  }
}

TEST(RevisionsScreen, StepsSpendAndRefundAndSaveEachStep) {
  RevisionsScreen s;
  s.device.changeProfile([](nlohmann::json& p) {
    p["revisionPointsBalance"] = 3;
    p["level"] = 40;
  });
  s.device.show(scenes::revisions);
  // At level 40 the hint about the next level is gone.
  EXPECT_EQ(s.device.shown("(next at level 41)"), nullptr);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {  // the fourth press finds the arrow dimmed
    s.device.press(s.up(rv::bonuspoints));
    seen.push_back(s.value("Bonus Points: "));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0.1%", "0.2%", "0.3%", "0.3%"}));
  EXPECT_EQ(s.balance(), "0");
  // Adding 0.1 three times in doubles gives 0.30000000000000004, which would fail here; the value
  // has to be rounded to its step before it is saved.
  EXPECT_EQ(s.stored(rv::bonuspoints), 0.3) << "saved at once, on the grid; the next career game reads it";
  for (const rv::Detail& r : rv::details) EXPECT_FALSE(s.up(r.name)->isEnabled()) << r.name;

  s.device.press(s.down(rv::bonuspoints));
  EXPECT_EQ(s.balance(), "1");
  EXPECT_TRUE(s.up(rv::dropspeed)->isEnabled()) << "a point back re-enables the rows below their caps";
  // A drop speed step is 2 points of percent for one revision point. From here the balance goes 1,
  // 0, 1, 2, 3, back to where it began with both values at their start.
  s.device.press(s.up(rv::dropspeed));
  EXPECT_EQ(s.value("Drop Speed: "), "102%");
  s.device.press(s.down(rv::dropspeed));
  s.device.press(s.down(rv::bonuspoints));
  s.device.press(s.down(rv::bonuspoints));
  EXPECT_EQ(s.value("Bonus Points: "), "0%");
  EXPECT_EQ(s.stored(rv::bonuspoints), 0.0);
  EXPECT_EQ(s.stored(rv::dropspeed), 100.0);
  EXPECT_EQ(s.balance(), "3");
  EXPECT_FALSE(s.down(rv::bonuspoints)->isEnabled());
}

}  // namespace
