/*
 * Shows the perks screen on a career device, taps its boxes and checks labels, enabled boxes, the
 * points balance and the stored profile. A box can be tapped while its perk is on or while a point
 * is left, so switching a perk off gives a point back and switching one on spends it. One test
 * follows that exchange from a new profile, reading the stored JSON after the taps. The other
 * starts from a profile that was swapped and edited while the screen was already up.
 */
#include <nlohmann/json.hpp>

#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;

struct PerksScreen {
  CareerDevice device;
  eng::Button* box(const char* perk) { return device.button(std::string("perk ") + perk); }
  std::string balance() { return device.valueBeside("Available Perks:")->text(); }
  nlohmann::json stored() { return device.lib().getCurrentProfile()->toJson(); }
};

TEST(PerksScreen, ANewProfileFreesItsFirstPerkToChooseAnother) {
  PerksScreen s;
  s.device.show(scenes::perks);
  EXPECT_NE(s.device.shown("Default"), nullptr);
  EXPECT_NE(s.device.shown("Level 1: Perks"), nullptr);
  EXPECT_NE(s.device.shown("(next at level 3)"), nullptr);
  EXPECT_EQ(s.balance(), "0");
  EXPECT_EQ(s.box(lintrel::perks::bonusTime)->label(), "X");
  EXPECT_TRUE(s.box(lintrel::perks::bonusTime)->isEnabled());
  // With a balance of 0, the perk that is on is the one box that answers; the others stay shut
  // until it gives its point back.
  for (const char* perk : lintrel::perks::all)
    if (perk != std::string(lintrel::perks::bonusTime)) {
      EXPECT_EQ(s.box(perk)->label(), "") << perk;
      EXPECT_FALSE(s.box(perk)->isEnabled()) << perk;
    }
  s.device.press(s.box(lintrel::perks::extraBonusDrop));
  EXPECT_FALSE(lintrel::ProfileRecord::fromStored(s.stored()).perkOn(lintrel::perks::extraBonusDrop)) << "a disabled box ignores the tap";

  s.device.press(s.box(lintrel::perks::bonusTime));
  EXPECT_EQ(s.balance(), "1");
  EXPECT_EQ(s.stored()[vp::perks][lintrel::perks::bonusTime], 0) << "saved at once, switched off as 0";
  for (const char* perk : lintrel::perks::all) EXPECT_TRUE(s.box(perk)->isEnabled()) << perk;

  s.device.press(s.box(lintrel::perks::extraBonusDrop));
  EXPECT_EQ(s.balance(), "0");
  EXPECT_EQ(s.box(lintrel::perks::extraBonusDrop)->label(), "X");
  EXPECT_TRUE(lintrel::ProfileRecord::fromStored(s.stored()).perkOn(lintrel::perks::extraBonusDrop)) << "the next career game reads it";
  EXPECT_EQ(s.stored()[vp::perkPointsBalance], 0);
  // The point freed by bonusTime went to extraBonusDrop, 0 + 1 - 1 = 0, so bonusTime is now the
  // box that is off with nothing to pay for it.
  EXPECT_FALSE(s.box(lintrel::perks::bonusTime)->isEnabled());
}

TEST(PerksScreen, EveryEntryShowsTheCurrentProfileAfresh) {
  PerksScreen s;
  s.device.show(scenes::perks);
  s.device.lib().newProfile("Bea", lintrel::perks::bonusPoints, lintrel::BadgeItem{});
  s.device.lib().setCurrentProfile("Bea");
  s.device.changeProfile([](nlohmann::json& p) {
    p[vp::level] = 19;
    p[vp::perkPointsBalance] = 2;
  });
  // The perks screen was entered with Default, so it has to be left and entered again to pick up
  // Bea and her edited figures.
  s.device.show(scenes::careerHome);
  s.device.show(scenes::perks);
  EXPECT_NE(s.device.shown("Bea"), nullptr);
  EXPECT_NE(s.device.shown("Level 19: Perks"), nullptr);
  EXPECT_NE(s.device.shown("(next two at level 20)"), nullptr);
  EXPECT_EQ(s.balance(), "2");
  EXPECT_EQ(s.box(lintrel::perks::bonusPoints)->label(), "X");
  EXPECT_EQ(s.box(lintrel::perks::bonusTime)->label(), "");
  // Two points buy two perks, 2 - 1 - 1 = 0, which shuts extraBombChance; switching bonusTime off
  // makes the balance 1 and opens it again.
  s.device.press(s.box(lintrel::perks::bonusTime));
  s.device.press(s.box(lintrel::perks::bonusExperience));
  EXPECT_EQ(s.balance(), "0");
  EXPECT_FALSE(s.box(lintrel::perks::extraBombChance)->isEnabled());
  s.device.press(s.box(lintrel::perks::bonusTime));
  EXPECT_EQ(s.balance(), "1");
  EXPECT_TRUE(s.box(lintrel::perks::extraBombChance)->isEnabled());

  s.device.press(s.device.button("badge"));
  s.device.settle();
  EXPECT_EQ(s.device.scenes().currentKey(), scenes::careerHome) << "the badge leads to the career home";
}

}  // namespace
