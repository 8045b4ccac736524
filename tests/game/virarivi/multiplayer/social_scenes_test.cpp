// The share screen, its login-only variant and the friends-invite screen against the social network
// of this machine.
#include <gtest/gtest.h>

#include "engine/services/local_social_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/push_service.hpp"
#include "game/tips.hpp"
#include "game/virarivi/multiplayer/facebook.hpp"
#include "tests/game/menu_device.hpp"

namespace {

using Answer = eng::LocalSocialNetwork::Answer;
using lintrel::SocialShareScene;

// Puts the share and invite screens on one device whose social network runs locally, so a test can
// choose how a login or dialog is answered and count the calls made. Both screens work from the
// token and expiry kept in the library, which storeLogin sets up beforehand.
class SocialScenesTest : public ::testing::Test {
 protected:
  SocialScenesTest() {
    lintrel::registerSocialShareScenes(device.app());
    lintrel::registerTipsScene(device.app());
    device.addScene("virarivi.virariviplaytype", menutest::Kind::Plain);
  }
  eng::LocalSocialNetwork& network() { return device.app().services().localSocialNetwork(); }
  // The loaded scene is dereferenced and cast without a check, so the screen must have been shown
  // first and the key must be one of the two that SocialShareScene serves.
  SocialShareScene& share(const char* key = SocialShareScene::kShareKey) {
    return static_cast<SocialShareScene&>(*device.app().scenes().loaded(key));
  }
  lintrel::TipsScene& tips() { return static_cast<lintrel::TipsScene&>(*device.app().scenes().loaded("tips")); }
  // Reads back the last value sent for a push tag. The cast holds only while the device's push
  // service is the recording one.
  std::string tag(const std::string& name) {
    return static_cast<lintrel::RecordingPushService&>(device.app().module<lintrel::PushFacade>().pushService())
        .lastTag(name);
  }
  // Stores a login that expires the given distance from the device's own clock: 3600 gives a valid
  // one, -1 one that has already run out. The globals are read after the token is set, so writing
  // them back keeps anything that call changed there.
  void storeLogin(std::int64_t expiresIn) {
    device.lib().setFacebookAccessToken("stored-token-7");
    auto g = device.globals();
    g["facebookAccessTokenExpiresOn"] = device.app().device().now() + expiresIn;
    device.putGlobals(g);
  }
  // The access token must not turn up in a log line or readable in the raw globals file. Without a
  // stored token there is nothing to search for and the check passes at once, so call it after a
  // login has succeeded.
  void expectNoTokenOutside() {
    auto token = device.lib().facebookAccessToken();
    if (!token) return;
    for (auto& line : device.app().log().lines()) EXPECT_EQ(line.find(*token), std::string::npos) << line;
    EXPECT_EQ(device.rawOnDisk("globals.json").find(*token), std::string::npos);
  }

  menutest::MenuDevice device;
};

TEST_F(SocialScenesTest, WithoutALoginTheShareScreenWaitsLogsInAndOffersContinue) {
  device.show(SocialShareScene::kShareKey);
  EXPECT_TRUE(share().loginUnderWay());
  EXPECT_TRUE(device.driver().hasText("One Moment"));
  device.wait(1000);
  EXPECT_EQ(share().waitingText()->text(), "One Moment.. ");
  // The waits add up: 1000 + 2700 = 3700 ms is still short of the 4000 ms delay, and the 400 ms
  // below brings it to 4100, just past it.
  device.wait(2700);
  EXPECT_FALSE(network().showingLogin()) << "the login waits 4000 ms";
  device.wait(400);
  ASSERT_TRUE(network().showingLogin());
  // The share screen asks for the friends permission; the login-only variant further down asks for
  // none.
  EXPECT_EQ(network().lastRequest().permissions, std::vector<std::string>{"user_friends"});
  device.tapText("Allow");
  device.wait(200);
  EXPECT_TRUE(share().continueButton()->visible);
  EXPECT_TRUE(share().continueButton()->isEnabled());
  EXPECT_TRUE(device.lib().facebookAccessToken());
  EXPECT_EQ(device.globals()["isFacebookTokenFresh"], false);
  expectNoTokenOutside();
  device.tapText("Continue");
  device.wait(600);
  EXPECT_EQ(device.current(), "menu");
}

// A refused or cancelled login shows the error, and the next visit tries again.
TEST_F(SocialScenesTest, AFailedShareLoginShowsTheErrorAndTheNextVisitTriesAgain) {
  // Both ways of failing must end alike: error shown, no Continue, no login under way and no token
  // kept. The move to the scores screen at the end of each round makes the next show a new visit.
  for (Answer answer : {Answer::Refuse, Answer::Cancel}) {
    network().behaviour.loginAnswer = answer;
    device.show(SocialShareScene::kShareKey);
    device.wait(4100);
    EXPECT_TRUE(share().errorText()->visible);
    EXPECT_FALSE(share().continueButton()->visible);
    EXPECT_FALSE(share().loginUnderWay());
    EXPECT_FALSE(device.lib().facebookAccessToken());
    device.show("scores");
  }
  // The failed rounds have already been counted, so the new try is measured as exactly one login
  // more than this.
  int logins = network().calls().login;
  network().behaviour.loginAnswer = Answer::Allow;
  device.show(SocialShareScene::kShareKey);
  EXPECT_FALSE(share().errorText()->visible) << "a new try";
  device.wait(4100);
  EXPECT_EQ(network().calls().login, logins + 1);
  EXPECT_TRUE(share().continueButton()->visible);
}

// With a login that still holds, the share screen skips both the 4000 ms delay and the login
// itself: the dialog is already up right after the show, with no wait in between. The waiting text
// then lacks the dots it has while a login is pending.
TEST_F(SocialScenesTest, AValidLoginOpensTheRequestDialogAtOnceAndSendingReturnsToTheMenu) {
  storeLogin(3600);
  device.show(SocialShareScene::kShareKey);
  EXPECT_EQ(network().calls().login, 0);
  ASSERT_TRUE(network().showingDialog());
  EXPECT_TRUE(device.driver().hasText("Choose Friends"));
  EXPECT_TRUE(device.driver().hasText("Choose a friend to invite."));
  EXPECT_EQ(share().waitingText()->text(), "One Moment");
  device.tapText(eng::LocalSocialNetwork::friends()[1]);
  device.tapText("Send");
  device.wait(600);
  EXPECT_EQ(device.current(), "menu");
  // The tag records that an invitation was really sent, which reaching the menu alone would not
  // prove.
  EXPECT_EQ(tag("sharedFacebook"), "true");
  EXPECT_FALSE(share().waitingText()->visible);
}

// An expiry in the past counts as no login. The token and its expiry entry both have to go, and
// the screen must start a login instead of opening the dialog with a stale token.
TEST_F(SocialScenesTest, AnExpiredLoginIsRemovedBeforeTheShareScreenLogsIn) {
  storeLogin(-1);
  device.show(SocialShareScene::kShareKey);
  EXPECT_FALSE(device.lib().facebookAccessToken());
  EXPECT_FALSE(device.globals().contains("facebookAccessTokenExpiresOn"));
  EXPECT_TRUE(share().loginUnderWay());
  EXPECT_FALSE(network().showingDialog());
}

// The valid login stored first shows that this variant does not take the shortcut of the share
// screen: it logs in again regardless and never opens the request dialog.
TEST_F(SocialScenesTest, TheLoginOnlyScreenAlwaysLogsInAndReturnsToTheMenu) {
  storeLogin(3600);
  device.show(SocialShareScene::kLoginOnlyKey);
  EXPECT_TRUE(device.driver().hasText("Log in with Facebook"));
  // The handoff flag is set while the login-only screen is up and must be cleared by the time the
  // menu is back, or a later visit could still be taken for login-only.
  EXPECT_TRUE(device.lib().sceneHandoffs.facebookLoginOnly);
  device.wait(2100);
  ASSERT_TRUE(network().showingLogin());
  EXPECT_TRUE(network().lastRequest().permissions.empty());
  device.tapText("Allow");
  device.wait(600);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(tag("facebookLogin"), "true");
  EXPECT_FALSE(device.lib().sceneHandoffs.facebookLoginOnly);
  EXPECT_EQ(network().calls().dialog, 0);
  expectNoTokenOutside();
}

// One device goes through three states of the stored login: none, valid and expired. Each visit
// must judge the login afresh, since the screen is shown again and again with the globals changed
// in between.
TEST_F(SocialScenesTest, TheInviteScreenFollowsTheStoredLoginOnEveryVisit) {
  device.makeCurrentProfile("Ada");
  device.show("tips");
  EXPECT_TRUE(device.driver().hasText("Level 1: Facebook Friends"));
  EXPECT_TRUE(tips().prompt()->visible);
  EXPECT_EQ(network().calls().login, 0) << "nothing starts by itself without a login";

  // Log In, refused: the failure shows with the prompt; tried again and allowed, the dialog opens.
  network().behaviour.loginAnswer = Answer::Refuse;
  device.tapText("Log In");
  device.wait(100);
  EXPECT_TRUE(tips().failureText()->visible);
  network().behaviour.loginAnswer = Answer::Allow;
  device.tapText("Log In");
  device.wait(100);
  ASSERT_TRUE(network().showingDialog());
  // Answering false closes the dialog without sending, so the login stored just before is all that
  // carries over to the next visit.
  network().answerDialog(false);
  device.wait(100);
  EXPECT_EQ(device.current(), "tips") << "closing the dialog stays here";

  // A valid login: the prompt hides and the dialog opens without a tap.
  device.show("scores");
  device.show("tips");
  EXPECT_FALSE(tips().prompt()->visible);
  device.wait(100);
  EXPECT_TRUE(network().showingDialog());
  network().answerDialog(false);
  device.wait(100);

  // Expired since: it counts as none again.
  auto g = device.globals();
  // Only the expiry is moved, to one before the current time; the token itself is left in place.
  // The screen therefore has to compare the time and not merely look for a token.
  g["facebookAccessTokenExpiresOn"] = device.app().device().now() - 1;
  device.putGlobals(g);
  int logins = network().calls().login;
  device.show("scores");
  device.show("tips");
  EXPECT_TRUE(tips().prompt()->visible);
  device.wait(100);
  // An unchanged count shows that an expired login brings back the prompt without starting a login
  // by itself, unlike the share screen.
  EXPECT_EQ(network().calls().login, logins);
  expectNoTokenOutside();
}

// The request dialog answers the screen that opened it, even when another screen ran the last login.
TEST_F(SocialScenesTest, TheShareScreensDialogAnswersTheShareScreenAfterALoginOnTheInviteScreen) {
  device.makeCurrentProfile("Ada");
  network().behaviour.loginAnswer = Answer::Allow;
  device.show("tips");
  device.tapText("Log In");
  device.wait(100);
  ASSERT_TRUE(network().showingDialog());
  network().answerDialog(false);
  device.wait(100);
  ASSERT_EQ(device.current(), "tips");

  // The login made on the invite screen is still valid, so the share screen opens its dialog
  // without one of its own. Were the answer delivered to the invite screen, neither the menu nor
  // the sharedFacebook tag below would follow.
  device.show(SocialShareScene::kShareKey);
  ASSERT_TRUE(network().showingDialog());
  device.tapText(eng::LocalSocialNetwork::friends()[0]);
  device.tapText("Send");
  device.wait(600);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(tag("sharedFacebook"), "true");
}

// The square share tile carries its words inside, under the mark, and stands clear of the failure line.
TEST_F(SocialScenesTest, TheInviteScreensLogInTileHoldsItsWordsClearOfEverythingElse) {
  device.makeCurrentProfile("Ada");
  device.show("tips");
  // A refused login brings up the failure line, so the layout is measured with everything on
  // screen that could run into the tile.
  network().behaviour.loginAnswer = Answer::Refuse;
  device.tapText("Log In");
  device.wait(100);
  ASSERT_TRUE(tips().failureText()->visible);

  auto* button = testing_support::findNamed(tips().view(), "log in");
  ASSERT_NE(button, nullptr);
  const eng::Bounds tile = button->contentBounds();
  EXPECT_FLOAT_EQ(tile.xMax - tile.xMin, tile.yMax - tile.yMin) << "the tile is drawn square, never stretched";
  EXPECT_FLOAT_EQ((tile.xMin + tile.xMax) / 2, 400);

  auto login = testing_support::shownText(device.driver(), "Log In");
  ASSERT_TRUE(login);
  EXPECT_GE(login->bounds.xMin, tile.xMin);
  EXPECT_LE(login->bounds.xMax, tile.xMax);
  // y grows downward: the words start at least 20 below the tile's middle and end at least 10
  // above its lower edge, while the failure line ends above the tile and the footer starts below
  // it.
  EXPECT_GE(login->bounds.yMin, (tile.yMin + tile.yMax) / 2 + 20) << "under the mark in the tile's middle";
  EXPECT_LE(login->bounds.yMax, tile.yMax - 10);
  EXPECT_LT(tips().failureText()->contentBounds().yMax, tile.yMin);
  auto footer = testing_support::shownText(
      device.driver(),
      "We will never post to your Timeline or contact friends without asking for your confirmation first.");
  ASSERT_TRUE(footer);
  EXPECT_GT(footer->bounds.yMin, tile.yMax);
}

// The screen's only way in: a news item of the menu that names it.
TEST_F(SocialScenesTest, ANewsItemOpensTheInviteScreen) {
  // The news fields are merged into the existing globals before the menu is shown. The action
  // "scene" with the target "tips" decides where the item leads, and the link text is what the
  // test taps.
  nlohmann::json g = device.globals();
  g.update({{"newsCurrentId", 7}, {"newsCurrentTitle", "Play with friends"}, {"newsCurrentText", "Invite them."},
            {"newsCurrentAction", "scene"}, {"newsCurrentTarget", "tips"}, {"newsCurrentLinkText", "Invite"}});
  device.putGlobals(g);
  device.show("menu");
  device.wait(1600);
  device.tapText("Invite");
  device.wait(600);
  EXPECT_EQ(device.current(), "tips");
  EXPECT_TRUE(device.driver().hasText("Inviting Facebook friends to a game requires logging in to your Facebook account."));
}

}  // namespace
