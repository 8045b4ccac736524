/*
 * Drives the badges screen on a headless device and checks both what it shows and what it stores.
 * The tests set the globals and the current profile first and then enter the screen. They act on
 * it through driver command lines or direct button presses, and read back the badge picture, the
 * stage background, the alpha of the pack rows and the stored JSON. One rule runs through them: a
 * chosen badge or pack is a preview until Save, and a new entry starts again from what is stored.
 */
#include <nlohmann/json.hpp>

#include "engine/driver/driver.hpp"
#include "game/libraries/virariviprofile/free_badges.hpp"
#include "game/libraries/virariviui/background_stage.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "tests/game/virarivi/career_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;
namespace globals = lintrel::globals;

// The keys match the field names of BadgeItem, which is the form the globals' list of premium
// badges holds its entries in.
json badgeJson(const lintrel::BadgeItem& b) {
  return {{"badgeimage", b.badgeimage}, {"badgeimageover", b.badgeimageover}, {"badgeimagesmall", b.badgeimagesmall},
          {"badgeimagesmallover", b.badgeimagesmallover}};
}

struct BadgesScreen : ::testing::Test {
  // The driver reference below is initialised from the device, so the device has to stay declared
  // above it.
  CareerDevice device;
  eng::Driver& driver = device.driver();
  // A failed ASSERT returns from this helper only. The remaining lines of the same call are
  // skipped, but the test that called it goes on with its own checks. The streamed message names
  // the command and the driver's error.
  void run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_TRUE(driver.run(line)) << line << ": " << driver.error();
  }
  const std::vector<lintrel::BadgeItem>& free = vp::freeBadges();
  // Sets the main picture only. The other three badge pictures of the profile keep their values,
  // so the screen has to find its entry by this one key.
  void wear(const std::string& picture) {
    device.changeProfile([&](json& p) { p[vp::currentBadge] = picture; });
  }
  // A missing picture gives an empty path, so a comparison fails with a readable message instead
  // of a null dereference. The cast relies on the object of that name being an Image.
  std::string onShow() {
    auto* shown = static_cast<eng::Image*>(modestest::findNamed(device.current().view(), "badge on show"));
    return shown ? shown->path() : "";
  }
  // The path is empty when the stage has no background, so a check that a pack's name is absent
  // also holds when there is no picture at all.
  std::string background() {
    eng::Image* b = device.app().module<lintrel::BackgroundStage>().currentBackground();
    return b ? b->path() : "";
  }
  // The highlight bar has alpha 0.3 on the chosen pack and 0 on the others. A missing bar gives
  // -1, which matches neither, so an absent row can't pass for one that is not chosen.
  float rowAlpha(const std::string& pack) {
    auto* bar = modestest::findNamed(device.current().view(), "pack " + pack);
    return bar ? bar->alpha : -1;
  }
};

TEST_F(BadgesScreen, TheCarouselOpensOnTheLastEntryThatIsTheProfilesBadge) {
  const std::string premium = "assets/badges/star_badge.png";
  struct Case {
    json owned;           // the globals' premium badges
    std::string wearing;  // the profile's badge
    std::string shown;
    bool prev, next;
  };
  // free[2] has neighbours on both sides, and the last free badge has no next one while no premium
  // badge is owned. A picture that is in neither list falls back to free[0], where prev is off.
  // The owned star badge has entries before and after it. Malformed owned entries, a number as
  // picture or a plain string, are passed over and leave the free badges usable.
  const Case cases[] = {
      {json::array(), free[2].badgeimage, free[2].badgeimage, true, true},
      {json::array(), free.back().badgeimage, free.back().badgeimage, true, false},
      {json::array(), "assets/badges/gone_badge.png", free[0].badgeimage, false, true},
      {json::array({badgeJson({premium, "", "", ""})}), premium, premium, true, true},
      {json::array({json{{"badgeimage", 7}}, "junk"}), free[0].badgeimage, free[0].badgeimage, false, true},
  };
  for (const Case& c : cases) {
    device.changeGlobals([&](json& g) { g[globals::premiumBadges] = c.owned; });
    wear(c.wearing);
    device.show(scenes::badges);
    SCOPED_TRACE(c.wearing);
    EXPECT_EQ(onShow(), c.shown);
    EXPECT_EQ(device.button("prev")->isEnabled(), c.prev);
    EXPECT_EQ(device.button("next")->isEnabled(), c.next);
    EXPECT_FLOAT_EQ(device.button("next")->alpha, c.next ? 1.f : 0.4f);
    EXPECT_EQ(modestest::buttonsOf(device.current(), "badge").size(), 1u) << "one header badge however often entered";
    // Leaving for another screen makes the next case's show a real entry, on which the screen
    // reads the changed globals and profile again.
    device.show(scenes::careerHome);
  }
  // An owned badge with the same picture as the first free one: the carousel opens on the later entry.
  const lintrel::BadgeItem twin{free[0].badgeimage, "", "assets/badges/twin_small.png", ""};
  device.changeGlobals([&](json& g) { g[globals::premiumBadges] = json::array({badgeJson(twin)}); });
  wear(free[0].badgeimage);
  device.show(scenes::badges);
  EXPECT_NE(device.shown("8 of 7 badges owned."), nullptr) << "the list against the free and the store's badges";
  // free[0] would have no entry before it, so an enabled prev shows that the carousel stands on
  // the twin.
  EXPECT_TRUE(device.button("prev")->isEnabled());
  device.press(device.button("save"));
  // The twin's small picture differs from the free badge's, which tells the two apart after
  // saving. Save stores the small picture of free[0], although the carousel opened on the twin.
  EXPECT_EQ(device.lib().getCurrentProfile()->toJson().value(vp::currentBadgeSmall, ""), free[0].badgeimagesmall);
}

TEST_F(BadgesScreen, ABadgeAndAPackChosenAndSavedAreWhatTheCareerFollows) {
  device.changeGlobals([](json& g) { g[globals::bgPacks] = json::array({"Default", "Nebula", "Mars"}); });
  run({"goto virarivi.badges", "wait 300", "expect-text Default", "expect-text Level 1: Change Badge",
       "expect-text 7 of 7 badges owned."});
  EXPECT_FLOAT_EQ(rowAlpha("Default"), 0.3f) << "the stored pack, none stored yet";
  EXPECT_FLOAT_EQ(rowAlpha("Nebula"), 0.f);
  EXPECT_FALSE(device.button("prev")->isEnabled());

  // Each of the two taps moves the carousel on by one, from free[0], where prev was off, to
  // free[2].
  run({"tap 600 550", "wait 100", "tap 600 550", "wait 100", "tap-text Nebula Theme", "wait 100"});
  EXPECT_EQ(onShow(), free[2].badgeimage);
  EXPECT_NE(background().find("nebula"), std::string::npos) << "the pack shows at once";
  EXPECT_FLOAT_EQ(rowAlpha("Nebula"), 0.3f);
  EXPECT_FLOAT_EQ(rowAlpha("Default"), 0.f);
  EXPECT_FALSE(testing_support::storedGlobals(device.lib()).contains(globals::currentBGPack)) << "a preview stores nothing";

  // An unknown pack can be chosen and leaves the picture as it was.
  run({"tap-text Mars Theme", "wait 100"});
  EXPECT_NE(background().find("nebula"), std::string::npos);
  EXPECT_FLOAT_EQ(rowAlpha("Mars"), 0.3f);
  // Nebula is chosen again before Save, as the last choice was Mars and Save stores the pack that
  // is chosen at that moment.
  run({"tap-text Nebula Theme", "tap-text Save", "wait 400", "expect-scene virarivi.virariviplaytype"});
  const json p = device.lib().getCurrentProfile()->toJson();
  // All four pictures have to come from the same entry, since other screens use different ones:
  // the profile list shows the main picture and the detail screen the small one.
  EXPECT_EQ(p[vp::currentBadge], free[2].badgeimage);
  EXPECT_EQ(p[vp::currentBadgeOver], free[2].badgeimageover);
  EXPECT_EQ(p[vp::currentBadgeSmall], free[2].badgeimagesmall);
  EXPECT_EQ(p[vp::currentBadgeSmallOver], free[2].badgeimagesmallover);
  const json g = testing_support::storedGlobals(device.lib());
  EXPECT_EQ(g[globals::currentBGPack], "Nebula");
  EXPECT_EQ(g[globals::bgPacks], json::array({"Default", "Nebula", "Mars"}));
  EXPECT_NE(background().find("nebula"), std::string::npos);

  run({"goto virarivi.virariviprofiles", "wait 300"});
  EXPECT_EQ(device.button("profile 1")->options().defaultFile, free[2].badgeimage) << "Choose Profile shows it";
  run({"goto virarivi.virariviprofiledetail", "wait 300"});
  EXPECT_EQ(device.button("badge")->options().defaultFile, free[2].badgeimagesmall);
}

TEST_F(BadgesScreen, LeavingThroughTheNavigationButtonPutsTheStoredPackBack) {
  device.changeGlobals([](json& g) {
    g[globals::bgPacks] = json::array({"Default", "Galaxy"});
    g[globals::currentBGPack] = "Galaxy";
  });
  run({"goto virarivi.badges", "wait 300"});
  EXPECT_FLOAT_EQ(rowAlpha("Galaxy"), 0.3f);
  run({"tap 600 550", "tap-text Default Theme", "wait 100"});
  EXPECT_EQ(background().find("galaxy"), std::string::npos);
  // This tap hits the navigation button. It opens the pane over the badges screen, and the
  // background goes back to Galaxy although the screen has not been left yet.
  run({"tap 85 1195", "wait 300"});
  EXPECT_NE(background().find("galaxy"), std::string::npos) << "the preview is taken back";
  EXPECT_TRUE(device.app().module<lintrel::Navigation>().paneShown());
  EXPECT_FLOAT_EQ(rowAlpha("Default"), 0.3f) << "the choice stays while the pane is up";
  device.app().module<lintrel::Navigation>().cancelNavigation();
  run({"wait 1100", "goto virarivi.virariviplaytype", "wait 300"});
  run({"goto virarivi.badges", "wait 300"});
  auto* packs = static_cast<eng::Group*>(modestest::findNamed(device.current().view(), "packs"));
  ASSERT_NE(packs, nullptr);
  int rows = 0;
  // Each pack has one line of text, so the Text children give the number of rows: the comparison
  // adds 1 or 0. Two packs give 2, and a second set added on re-entry would give 4.
  for (auto& child : packs->children()) rows += child->kind() == eng::ObjectKind::Text;
  EXPECT_EQ(rows, 2) << "one set of rows however often entered";
  EXPECT_FLOAT_EQ(rowAlpha("Galaxy"), 0.3f) << "the next entry starts from what is stored";
  EXPECT_FLOAT_EQ(rowAlpha("Default"), 0.f);
  EXPECT_EQ(onShow(), free[0].badgeimage) << "the carousel too";
  EXPECT_EQ(device.lib().getCurrentProfile()->toJson().value(vp::currentBadge, ""), "") << "nothing saved";
}

TEST_F(BadgesScreen, AProfileChosenElsewhereHeadsTheScreen) {
  device.changeGlobals([](json& g) { g.erase(globals::bgPacks); });
  // This first entry happens with the Default profile, so the checks below prove that a later
  // entry takes up the new profile instead of keeping the old heading.
  device.show(scenes::badges);
  device.lib().newProfile("Bea", lintrel::perks::bonusPoints, free[1]);
  device.lib().setCurrentProfile("Bea");
  // changeProfile works on the current profile, so Bea has to be made current before her level is
  // set.
  device.changeProfile([](json& p) { p[vp::level] = 12; });
  device.show(scenes::careerHome);
  device.show(scenes::badges);
  EXPECT_NE(device.shown("Bea"), nullptr);
  EXPECT_NE(device.shown("Level 12: Change Badge"), nullptr);
  EXPECT_EQ(device.button("badge")->options().defaultFile, free[1].badgeimagesmall);
  EXPECT_EQ(onShow(), free[1].badgeimage);
  EXPECT_NE(device.shown("Default Theme"), nullptr) << "no owned list: the one default pack";
}

}  // namespace
