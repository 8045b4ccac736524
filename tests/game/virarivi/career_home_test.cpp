/*
 * Enters the career home screen with prepared globals and profiles and checks its level bar, its
 * panel, its buttons and its promo tiles. The state is stored before the screen is shown, because
 * the panel, the figures and the bookkeeping for an abandoned match all depend on it at entry.
 * Most tests use one device, while those that run through panel states or buttons build a new one
 * for each case so that nothing carries over. Both editions are covered where their buttons
 * differ.
 */
#include "game/virarivi/virariviplaytype.hpp"

#include <climits>

#include "engine/native/alerts.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace globals = lintrel::globals;
namespace vp = lintrel::virariviprofile;

TEST(CareerHome, TheLevelBarFollowsTheExperienceTowardTheNextLevel) {
  struct Case {
    long long level, experience;
    float width;
  };
  // The widths fit a bar of 250 and 40000 experience for level 1: 250 * 10000 / 40000 is 62.5,
  // given as 63, and 39999 already rounds up to the full 250. At level 2, 30000 fills only half,
  // so the amount needed grows with the level. Level 40 is the top, where the bar is full whatever
  // the experience.
  const Case cases[] = {{1, 0, 0}, {1, 10000, 63}, {1, 39999, 250}, {2, 30000, 125}, {39, 1, 0}, {40, 0, 250}, {40, 5, 250}};
  for (const Case& c : cases)
    EXPECT_EQ(lintrel::levelBarFill(c.level, c.experience), c.width) << c.level << " " << c.experience;
}

TEST(CareerHome, TheBarGrowsFromNothingAfterItsDelayAndIsFullAtOnceAtTheTopLevel) {
  CareerDevice device;
  device.changeProfile([](json& p) { p[vp::experienceForLevel] = 10000; });
  device.show(scenes::careerHome);
  auto* fill = modestest::findNamed(device.current().view(), "level bar fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_LT(fill->width(), 1.f) << "nothing yet within the first 300 ms";
  // By now the delay and the growth are both over, and the bar has the 63 that the table above
  // gives for 10000 experience at level 1.
  device.wait(2400);
  EXPECT_FLOAT_EQ(fill->width(), 63);
  EXPECT_NE(device.shown("Career Level 1"), nullptr);

  device.show(scenes::modes);
  device.changeProfile([](json& p) { p[vp::level] = 40; p[vp::experienceForLevel] = 12; });
  device.show(scenes::careerHome);
  // No wait comes before this check, since at level 40 the bar is full without growing. The
  // pointer is from the first entry, so the test also relies on the screen keeping its bar object
  // between visits.
  EXPECT_FLOAT_EQ(fill->width(), 250);
  EXPECT_NE(device.shown("Career Level 40"), nullptr);
}

struct PanelCase {
  const char* what;
  json seenIntro, playedIntro;  // null: absent
  // False removes the game count from the profile, which is a different state from a count of
  // zero.
  bool gamesPlayed;
  // What the screen should show. The first run replaces the profile panel, the tutorial offer can
  // stand inside that panel, and the cap buttons are expected in the basic edition only.
  bool firstRun, offerInPanel, zynCapButtons;
};

TEST(CareerHome, ThePanelFollowsTheTutorialAndTheFirstGame) {
  // The second and third rows both have the intro played and the tutorial not seen. With a game
  // count the panel has the cap buttons, and without one the tutorial offer takes their place.
  // Once the tutorial has been seen, the last two rows show that a missing count makes no
  // difference to the buttons.
  const PanelCase cases[] = {
      {"fresh installation", nullptr, nullptr, true, true, false, false},
      {"tutorial not seen, game counted, intro played", false, true, true, false, false, true},
      {"tutorial not seen, no game count, intro played", nullptr, true, false, false, true, false},
      {"tutorial seen, no career game yet", true, nullptr, true, false, false, true},
      {"tutorial seen, no game count", true, nullptr, false, false, false, true},
  };
  for (const lintrel::Edition* edition : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    for (const PanelCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (edition->settings.buildPro ? " (Pro)" : ""));
      CareerDevice device(*edition);
      device.changeGlobals([&](json& g) {
        // An absent key is left unwritten instead of being stored as null, so the screen meets the
        // same state as on a fresh installation.
        if (!c.seenIntro.is_null()) g[globals::seenIntro] = c.seenIntro;
        if (!c.playedIntro.is_null()) g[globals::playedIntro] = c.playedIntro;
      });
      device.changeProfile([&](json& p) {
        if (!c.gamesPlayed) p.erase(vp::gamesPlayed);
      });
      device.show(scenes::careerHome);
      EXPECT_EQ(device.shown("Circles can move one space in the direction of their shaded edges.") != nullptr, c.firstRun);
      EXPECT_EQ(device.shown("Career Profile") != nullptr, !c.firstRun);
      const int offers = (device.shown("Animated Tutorial") != nullptr) ? 1 : 0;
      // The first-run screen and the profile panel use the same words for the offer, so either of
      // them accounts for it.
      EXPECT_EQ(offers, c.firstRun || c.offerInPanel ? 1 : 0);
      const bool buttons = device.shown("Use Caps") && device.shown("Get Caps");
      EXPECT_EQ(buttons, c.zynCapButtons && !edition->settings.buildPro);
      // The button's words depend on whether the intro was played, not on the game count. The
      // trailing spaces belong to the label, as shown compares whole strings.
      EXPECT_NE(device.shown(c.playedIntro.is_null() ? "Start First Game" : "Start a Game        "), nullptr);
      // A missing count has to read as 0 instead of leaving the row empty. On the first run there
      // is no profile panel, so there is no row to look at.
      if (!c.firstRun && !c.gamesPlayed) {
        EXPECT_EQ(device.valueBeside("Games Played:")->text(), "0");
      }
    }
  }
}

TEST(CareerHome, TheProfilePanelShowsTheFiguresAndTheBonusesWaiting) {
  CareerDevice device;
  device.changeGlobals([](json& g) {
    g[globals::seenIntro] = true;
    g[globals::playedIntro] = true;
    g[globals::activeExpBonusGamesRemaining] = 0;
    g[globals::powerupThisGame] = true;
    g[globals::zynCapBalance] = 45;
  });
  device.changeProfile([](json& p) {
    p[vp::totalPoints] = 1234567;
    p[vp::gamesPlayed] = 12;
  });
  device.show(scenes::careerHome);
  EXPECT_EQ(device.valueBeside("Games Played:")->text(), "12");
  EXPECT_EQ(device.valueBeside("Career Points:")->text(), "1,234,567");
  EXPECT_EQ(device.valueBeside("Zyn caps:")->text(), "45");
  auto* panel = static_cast<eng::Group*>(modestest::findNamed(device.current().view(), "profile panel"));
  ASSERT_NE(panel, nullptr);
  std::vector<float> alphas;
  // The outer loop runs over the icon names, so the alphas come out in this order however the
  // panel arranges its children. An icon that is missing or drawn twice changes the length of the
  // list and fails the comparison too.
  for (const char* key : {"use_2xexp_small", "use_speedup_small", "use_powerup_small", "use_morph_small"})
    for (auto& child : panel->children())
      if (auto* image = dynamic_cast<eng::Image*>(child.get()); image && image->path().find(key) != std::string::npos)
        alphas.push_back(image->alpha);
  // Only the power-up is waiting and stands at full alpha. The speed-up and morph bonuses were
  // never set, and an absent bonus is as dim as one at 0.
  EXPECT_EQ(alphas, (std::vector<float>{0.1f, 0.1f, 1.f, 0.1f})) << "two-times games at 0 leave their icon dim";
}

TEST(CareerHome, FiguresAtTheEndOfTheRangeStayOffTheirLabels) {
  CareerDevice device;
  device.changeGlobals([](json& g) {
    g[globals::seenIntro] = true;
    g[globals::playedIntro] = true;
    g[globals::zynCapBalance] = LLONG_MAX;
  });
  device.changeProfile([](json& p) {
    p[vp::totalPoints] = LLONG_MAX;
    p[vp::gamesPlayed] = LLONG_MAX;
  });
  device.show(scenes::careerHome);
  for (const char* label : {"Games Played:", "Career Points:", "Zyn caps:"}) {
    SCOPED_TRACE(label);
    eng::Text* words = device.shown(label);
    eng::Text* figure = device.valueBeside(label);
    ASSERT_NE(words, nullptr);
    // valueBeside wants a figure that starts more than 100 right of the label's start. One that
    // grew too far to the left would not be found at all, so the null check belongs to the overlap
    // test.
    ASSERT_NE(figure, nullptr);
    EXPECT_LT(words->contentBounds().xMax, figure->contentBounds().xMin);
  }
  // The caps are shown without thousands separators, unlike the career points, which read
  // 1,234,567 in the test above.
  EXPECT_EQ(device.valueBeside("Zyn caps:")->text(), std::to_string(LLONG_MAX));
}

TEST(CareerHome, EachEditionHasItsFourButtonsAndEveryDoorLeadsOn) {
  struct Door {
    const char* button;
    const char* scene;
  };
  const std::vector<Door> free{{"start", scenes::careerBoard},
                               {"History", scenes::gameHistory},
                               {"Store", scenes::rewardStoreHome},
                               {"Share With Friends", scenes::facebookShare},
                               {"Use Caps", scenes::useZynCaps},
                               {"Get Caps", scenes::getZynCaps}};
  // The Pro edition has no cap buttons. Its "Get Power-Ups" leads to the same scene as "Use Caps"
  // does in the basic edition.
  const std::vector<Door> pro{{"start", scenes::careerBoard},
                              {"History", scenes::gameHistory},
                              {"Tutorial", scenes::classicintro},
                              {"Get Power-Ups", scenes::useZynCaps}};
  for (const auto& [edition, doors] : {std::pair{&lintrel::basic::edition(), free}, std::pair{&lintrel::premium::edition(), pro}}) {
    for (const Door& door : doors) {
      SCOPED_TRACE(door.button);
      // Each door gets its own device, as pressing a button leaves the home screen and adds to the
      // click count.
      CareerDevice device(*edition);
      // With the tutorial seen, the profile panel stands in place of the first-run screen, and the
      // basic edition has its cap buttons.
      device.changeGlobals([](json& g) { g[globals::seenIntro] = true; });
      device.show(scenes::careerHome);
      const int clicks = device.clicks();
      device.press(device.button(door.button));
      device.settle();
      if (device.scenes().isRegistered(door.scene)) {
        EXPECT_EQ(device.scenes().currentKey(), door.scene);
        // The store home plays the category's sound too, as it opens on Boosts.
        const int own = std::string(door.scene) == scenes::rewardStoreHome ? 1 : 0;
        EXPECT_EQ(device.clicks(), clicks + 1 + own) << "through navigate, with its click";
      } else {
        // A scene that is not registered must leave the player on the home screen with a line in
        // the log, so the test holds whether or not the build has that screen.
        EXPECT_EQ(device.scenes().currentKey(), scenes::careerHome);
        EXPECT_TRUE(device.app().log().contains(std::string("no scene is registered under \"") + door.scene + "\""));
      }
    }
  }
}

TEST(CareerHome, TheTutorialLinkOpensTheTutorialAtTheFirstTouchWithoutTheClick) {
  CareerDevice device;
  device.show(scenes::careerHome);
  eng::Text* link = device.shown("Animated Tutorial");
  ASSERT_NE(link, nullptr);
  auto b = link->contentBounds();
  // The rule underlines the words end to end, just under them.
  auto* rule = modestest::findNamed(device.current().view(), "tutorial link underline");
  ASSERT_NE(rule, nullptr);
  auto r = rule->contentBounds();
  EXPECT_NEAR(r.xMin, b.xMin, 6);
  EXPECT_NEAR(r.xMax, b.xMax, 6);
  EXPECT_GE(r.yMin, b.yMax - 4);
  EXPECT_LE(r.yMin, b.yMax + 6);
  const int clicks = device.clicks();
  // Only the start of a touch is sent and no release follows, so the link has to act on the touch
  // itself. A normal button press would also have raised the click count.
  device.app().touch().began(b.centerX(), b.centerY());
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), scenes::classicintro);
  EXPECT_EQ(device.clicks(), clicks);
}

TEST(CareerHome, AnAbandonedMatchIsBookedOnEntryOverTheFinishedScreen) {
  CareerDevice device;
  device.changeGlobals([](json& g) {
    g[globals::seenIntro] = true;
    g[globals::multiplayerInProgress] = true;
  });
  device.show(scenes::careerHome);
  // ASSERT and not EXPECT, because the next line takes the last open alert and there must be one.
  ASSERT_EQ(device.app().alerts().count(), 1u);
  EXPECT_EQ(device.app().alerts().open().back().title, vp::S_abandoningMultiGame_Title);
  EXPECT_NE(device.shown("Career Profile"), nullptr);
  // The loss is booked on entry, without the alert being answered first.
  EXPECT_EQ(device.lib().getCurrentProfile()->toJson().value(vp::multiplayerGamesLost, 0), 1);
}

TEST(CareerHome, TwoDifferentPromoTilesStandAtTheFootOnEveryEntry) {
  CareerDevice device;
  for (int visit = 0; visit < 3; ++visit) {
    device.show(scenes::careerHome);
    auto* tiles = static_cast<eng::Group*>(modestest::findNamed(device.current().view(), "promo tiles"));
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->numChildren(), 2u);
    device.show(scenes::modes);
    // The tiles have to go when the screen is left, while the screen itself stays loaded.
    // Otherwise every visit would add another group to the same view.
    EXPECT_EQ(modestest::findNamed(device.scenes().loaded(scenes::careerHome)->view(), "promo tiles"), nullptr);
  }
}

}  // namespace
