/*
 * Drives the real menu scene on a headless device, with plain screens behind its doors, and checks
 * what a visit shows, stores and leaves behind. The tests put state into the stored globals, enter
 * the menu, press its buttons and then read the current scene, the globals, the audio and the ad
 * banner. Much of the menu's work is done on entry, so state has to be in place before the menu is
 * shown. Tests that need another edition or missing screens build their own device instead of
 * using the fixture's.
 */
#include "engine/audio/audio.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/sounds/channels.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "tests/game/menu_device.hpp"

namespace {

using menutest::MenuDevice;
using nlohmann::json;

struct MenuTest : ::testing::Test {
  MenuDevice device;
  void open() { device.show("menu"); }
};

TEST_F(MenuTest, TheDoorsLeadToTheirScreens) {
  // With playedIntro stored, Challenge Modes leads straight to its screen; without it the dialog
  // would open and the last pair would fail.
  device.putGlobals({{"playedIntro", true}});
  for (auto [label, screen] : {std::pair{"Play Career", "virarivi.virariviplaytype"}, std::pair{"Scores", "scores"},
                               std::pair{"Store", "virarivi.rewardstore.rewardstorehome"},
                               std::pair{"Challenge Modes", "modes"}}) {
    SCOPED_TRACE(label);
    open();
    int clicks = device.clicks();
    device.pressDoor(label);
    EXPECT_EQ(device.current(), screen);
    EXPECT_EQ(device.clicks(), clicks + 1) << "the door goes through navigate";
  }
  EXPECT_EQ(device.menu().door("Tutorial"), nullptr);
}

TEST(MenuDoors, ADoorToAScreenNotBuiltYetStaysOnTheMenuAndSaysSo) {
  MenuDevice device(lintrel::basic::edition(), false);
  device.show("menu");
  device.pressDoor("Play Career");
  EXPECT_EQ(device.current(), "menu");
  EXPECT_TRUE(device.app().log().contains("no scene is registered under \"virarivi.virariviplaytype\""));
}

TEST_F(MenuTest, ChallengeModesRecommendTheIntroUntilItIsSkipped) {
  open();
  device.pressDoor("Challenge Modes");
  EXPECT_EQ(device.current(), "menu");
  // The group exists from the press on Challenge Modes until the dialog is answered, and is null
  // before and after.
  eng::Group* dialog = device.menu().confirmIntroDialogGroup();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->visible);
  EXPECT_NE(shelltest::findText(*dialog,
                                "Before playing Challenge Modes, we recommend learning the basics in the introductory "
                                "Career match. \n\nIt only takes about two minutes."),
            nullptr);

  // While it shows, the doors under it do not answer.
  device.pressDoor("Scores");
  EXPECT_EQ(device.current(), "menu");

  device.pressIn(*dialog, "Skip");
  EXPECT_EQ(device.current(), "modes");
  // Read from the file, not from memory, so the answer is known to outlast the app.
  EXPECT_EQ(device.onDisk("globals.json")["playedIntro"], true);
  EXPECT_EQ(device.menu().confirmIntroDialogGroup(), nullptr);

  open();
  device.pressDoor("Challenge Modes");
  EXPECT_EQ(device.current(), "modes") << "straight on once skipped";
}

// Unlike Skip, Play Intro stores nothing, so the next press on Challenge Modes asks again.
TEST_F(MenuTest, PlayIntroGoesToTheCareerAndLeavesTheQuestionOpen) {
  open();
  device.pressDoor("Challenge Modes");
  device.pressIn(*device.menu().confirmIntroDialogGroup(), "Play Intro");
  EXPECT_EQ(device.current(), "virarivi.virariviplaytype");
  EXPECT_FALSE(device.globals().contains("playedIntro"));

  open();
  EXPECT_EQ(device.menu().confirmIntroDialogGroup(), nullptr) << "no dialog until Challenge Modes is pressed again";
  device.pressDoor("Challenge Modes");
  ASSERT_NE(device.menu().confirmIntroDialogGroup(), nullptr);
  EXPECT_EQ(device.current(), "menu");
}

// The login button shows exactly when no valid token is stored; showing it removes what is left of
// the old token.
TEST_F(MenuTest, TheLoginButtonFollowsTheTokensExpiry) {
  // The expiry is compared with this clock. An expiry equal to now still counts as valid, and one
  // a second less does not.
  const std::int64_t now = device.app().device().now();
  struct Case {
    const char* what;
    bool token;
    json expiry;  // null: no expiry key
    bool shown;
  };
  const std::vector<Case> cases{
      {"expiring this very second", true, now, false},
      {"expiring later", true, now + 3600, false},
      {"expired a second ago", true, now - 1, true},
      {"without an expiry", true, nullptr, true},
      {"an expiry that is no number", true, "tomorrow", true},
      {"an expiry without a token", false, now + 3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The token is judged as the menu is entered, so each case is set up on another screen.
    device.show("scores");
    json doc = device.globals();
    // Clears the expiry of the case before, so that a case without one really has none.
    doc.erase("facebookAccessTokenExpiresOn");
    if (!c.expiry.is_null()) doc["facebookAccessTokenExpiresOn"] = c.expiry;
    device.putGlobals(doc);
    if (c.token) device.lib().setFacebookAccessToken("token-1");
    else device.lib().clearFacebookAccessToken();

    open();
    eng::Button* login = device.menu().loginButton();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->visible, c.shown);
    // The button exists in each case; it is hidden and disabled together, so an unseen button
    // cannot be pressed.
    EXPECT_EQ(login->isEnabled(), c.shown);
    // Both halves go together: an expired token, or an expiry whose token is missing, leaves
    // neither behind, while a valid pair is kept untouched.
    if (c.shown) {
      EXPECT_FALSE(device.globals().contains("facebookAccessTokenExpiresOn"));
      EXPECT_FALSE(device.lib().facebookAccessToken());
    } else {
      EXPECT_EQ(device.globals()["facebookAccessTokenExpiresOn"], c.expiry);
      EXPECT_TRUE(device.lib().facebookAccessToken());
    }
  }
  device.show("scores");
  EXPECT_FALSE(device.menu().loginButton()->visible) << "hidden as the menu is left";
}

// The shipped edition has banners off, so a copy with them on is used. The first visit sets
// bannerThisSession and asks for nothing; the second finds it set and asks once.
TEST(MenuBanner, TheFirstVisitAfterAStartAsksForNoBannerAndLaterOnesDo) {
  lintrel::Edition withBanners = lintrel::basic::edition();
  withBanners.settings.bannersEnabled = true;
  MenuDevice device(withBanners);
  // A reference, so the checks below read the banner's state as it stands at that moment.
  const eng::BannerState& banner = device.app().services().adNetwork().banner();
  device.show("menu");
  EXPECT_TRUE(device.lib().sceneHandoffs.bannerThisSession);
  EXPECT_EQ(banner.shows, 0);
  device.leaveAndReturn();
  EXPECT_EQ(banner.shows, 1);
  EXPECT_TRUE(banner.visible);
  device.show("scores");
  EXPECT_FALSE(banner.visible) << "the menu hides it as it goes";
}

TEST_F(MenuTest, TheShippedEditionsShowNoBanner) {
  open();
  device.leaveAndReturn();
  EXPECT_EQ(device.app().services().adNetwork().banner().shows, 0);
}

TEST_F(MenuTest, EveryVisitStartsTheMenuMusicAfreshAndLeavingStopsIt) {
  auto& audio = device.app().audio();
  open();
  EXPECT_TRUE(audio.isChannelPlaying(lintrel::defaultLobbyChannel));
  EXPECT_LT(audio.audibleVolume(lintrel::defaultLobbyChannel), 0.1f) << "it fades in";
  // The fade-in has ended by 2100 ms, and the volume must then be full.
  device.wait(2100);
  EXPECT_FLOAT_EQ(audio.audibleVolume(lintrel::defaultLobbyChannel), 1.0f);
  device.wait(60000);
  EXPECT_TRUE(audio.isChannelPlaying(lintrel::defaultLobbyChannel)) << "it loops without end";

  device.show("scores");
  EXPECT_FALSE(audio.isChannelActive(lintrel::defaultLobbyChannel));
  // A low volume on the second visit shows that the music began anew and did not carry on at the
  // level it had reached.
  open();
  EXPECT_TRUE(audio.isChannelPlaying(lintrel::defaultLobbyChannel));
  EXPECT_LT(audio.audibleVolume(lintrel::defaultLobbyChannel), 0.1f) << "from the start again";
}

// Collects the texts directly inside each tile, in drawing order, so two tiles give title,
// caption, title, caption. Null tiles, as after the menu is left, give an empty list.
std::vector<std::string> promoTitles(eng::Group* tiles) {
  std::vector<std::string> titles;
  if (!tiles) return titles;
  auto& promos = tiles->children();
  for (auto& tile : promos)
    if (tile->kind() == eng::ObjectKind::Group)
      for (auto& part : static_cast<eng::Group&>(*tile).children())
        if (part->kind() == eng::ObjectKind::Text) titles.push_back(static_cast<eng::Text&>(*part).text());
  return titles;
}

TEST_F(MenuTest, TwoDifferentPromoTilesAreDrawnAfreshOnEveryVisit) {
  // Repeated visits give a draw that could pick the same tile twice more chances to be caught.
  for (int visit = 0; visit < 12; ++visit) {
    open();
    eng::Group* tiles = device.menu().promoTiles();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->numChildren(), 2u);
    std::vector<std::string> texts = promoTitles(tiles);
    // The count must be right before the captions are read at places 1 and 3.
    ASSERT_EQ(texts.size(), 4u);  // title and caption of each
    EXPECT_NE(texts[1], texts[3]) << "two different captions";
    // The plain pointer may dangle once the menu is left. A weak one can be asked afterwards and
    // does not itself keep the tiles alive.
    std::weak_ptr<eng::DisplayObject> kept = tiles->weak_from_this();  // the menu may free the tiles as it goes
    device.show("scores");
    EXPECT_EQ(device.menu().promoTiles(), nullptr);
    auto left = kept.lock();
    // Freed or merely taken off the stage are both accepted; tiles still on the stage are not.
    EXPECT_TRUE(!left || !left->onStage());
  }
}

TEST_F(MenuTest, TheScreenIsBuiltOnceAndKeepsItsBackground) {
  open();
  eng::Image* background = device.menu().background();
  ASSERT_NE(background, nullptr);
  EXPECT_NE(background->path().find("assets/themes/material/menu_background"), std::string::npos);
  device.leaveAndReturn();
  // The same object after leaving and coming back shows that the menu kept its view and did not
  // build it again.
  EXPECT_EQ(device.menu().background(), background);
  EXPECT_TRUE(device.driver().hasText("Lintrel"));
}

TEST(MenuPro, TheProMenuHasItsTitleNoLoginAndTheTutorialInPlaceOfTheStore) {
  MenuDevice device(lintrel::premium::edition());
  device.show("menu");
  EXPECT_TRUE(device.driver().hasText("Lintrel Pro"));
  // The title on the screen contains this word, so the check holds because hasText compares whole
  // texts, not parts.
  EXPECT_FALSE(device.driver().hasText("Lintrel"));
  EXPECT_EQ(device.menu().loginButton(), nullptr);
  EXPECT_EQ(device.menu().door("Store"), nullptr);
  ASSERT_NE(device.menu().door("Tutorial"), nullptr);
  EXPECT_EQ(device.menu().door("Tutorial")->options().defaultFile, "assets/themes/material/yellow2_button.png");
  // The token rule is the free edition's alone: a stale expiry stays where it is.
  device.putGlobals({{"facebookAccessTokenExpiresOn", 5}});
  device.leaveAndReturn();
  EXPECT_EQ(device.globals()["facebookAccessTokenExpiresOn"], 5);

  device.pressDoor("Tutorial");
  EXPECT_EQ(device.current(), "classicintro");
  device.show("menu");
  device.pressDoor("Challenge Modes");
  // playedIntro was never stored on this device, so the door opens the dialog here as well.
  EXPECT_NE(device.menu().confirmIntroDialogGroup(), nullptr) << "the same recommendation";
}

}  // namespace
