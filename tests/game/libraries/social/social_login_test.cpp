/*
 * Drives the Facebook login from the menu through a simulated social network and checks what each
 * ending leaves behind. A tap on the login button opens the network's dialog; after "Allow" a link
 * comes back as an OpenUrl event carrying the login's state, and the token is kept. The fixture
 * has to route that event to handleAppLink, or no link would reach the game. Refusal, cancelling,
 * a failing network and a link with a foreign state must all leave no token.
 */
#include <gtest/gtest.h>

#include "engine/services/local_social_network.hpp"
#include "engine/services/services.hpp"
#include "engine/system/credentials.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/social/social.hpp"
#include "game/main/app_links.hpp"
#include "tests/game/menu_device.hpp"

namespace {

using Answer = eng::LocalSocialNetwork::Answer;

// The menu with the social network of this machine; links the network sends back reach start-up's
// link handler as on a device.
class SocialLoginTest : public ::testing::Test {
 protected:
  // The listener is added before the menu is shown, so it is in place for a link sent at any point
  // of a test.
  SocialLoginTest() {
    device.app().device().addAppListener([this](eng::AppEvent e, const std::string& url) {
      if (e == eng::AppEvent::OpenUrl) lintrel::handleAppLink(device.app(), url);
    });
    device.show("menu");
    device.wait(100);
  }
  eng::LocalSocialNetwork& network() { return device.app().services().localSocialNetwork(); }
  lintrel::RecordingPushService& push() {
    // The cast is unchecked: it holds only while this device's push service is a
    // RecordingPushService.
    return static_cast<lintrel::RecordingPushService&>(device.app().module<lintrel::PushFacade>().pushService());
  }
  eng::Button& loginButton() { return *device.menu().loginButton(); }
  std::optional<std::string> stored(const char* name) { return device.app().module<eng::Credentials>().get(name); }
  // No secret stands anywhere but in the credentials document.
  void expectNoSecretOutside(const std::string& secret) {
    // An empty string is found at position 0 of every line, which would look like a leak, so the
    // check stops first.
    ASSERT_FALSE(secret.empty());
    for (auto& line : device.app().log().lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(device.rawOnDisk("globals.json").find(secret), std::string::npos);
  }

  menutest::MenuDevice device;
};

TEST_F(SocialLoginTest, AnAllowedLoginKeepsTheTokenOnlyInTheCredentialsAndHidesTheButton) {
  device.tapCentre(loginButton());
  device.wait(100);
  ASSERT_TRUE(network().showingLogin());
  EXPECT_EQ(network().lastRequest().permissions, std::vector<std::string>{"user_friends"});
  EXPECT_FALSE(network().lastRequest().state.empty()) << "the answer's link must carry this login's state";
  EXPECT_TRUE(device.lib().sceneHandoffs.facebookLoginOnly);

  device.tapText("Allow");
  device.wait(400);
  EXPECT_FALSE(network().showingLogin());
  EXPECT_EQ(network().calls().links, 1);
  auto token = device.lib().facebookAccessToken();
  ASSERT_TRUE(token);
  nlohmann::json g = device.globals();
  EXPECT_GT(g["facebookAccessTokenExpiresOn"].get<std::int64_t>(), device.app().device().now());
  EXPECT_EQ(g["isFacebookTokenFresh"], true) << "the link's answer came last";
  EXPECT_FALSE(device.lib().sceneHandoffs.facebookLoginOnly) << "the link handler took the flag";
  EXPECT_FALSE(stored("facebookLoginState")) << "the state is used up";
  EXPECT_FALSE(loginButton().visible);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(push().lastTag("facebookLogin"), "true");
  auto events = device.analyticsEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "Facebook Login"), events.end());
  expectNoSecretOutside(*token);

  // The login stays on later visits until it expires; then it counts as none again.
  device.leaveAndReturn();
  EXPECT_FALSE(loginButton().visible);
  // Read afresh, because writing back the older copy could undo what the visit in between stored.
  // The expiry then goes one below the device's clock, so the next visit finds it past.
  g = device.globals();
  g["facebookAccessTokenExpiresOn"] = device.app().device().now() - 1;
  device.putGlobals(g);
  device.leaveAndReturn();
  EXPECT_TRUE(loginButton().visible);
  EXPECT_FALSE(device.lib().facebookAccessToken());
}

// A refused or cancelled login leaves nothing behind, and the button starts a new login.
TEST_F(SocialLoginTest, ARefusedOrCancelledLoginCanBeTriedAgain) {
  // Both choices run on one device, so the second round also shows that the first left the button
  // usable.
  for (const char* choice : {"Don't Allow", "Cancel"}) {
    SCOPED_TRACE(choice);
    device.tapCentre(loginButton());
    device.wait(100);
    ASSERT_TRUE(network().showingLogin());
    device.tapText(choice);
    device.wait(200);
    EXPECT_FALSE(network().showingLogin());
    EXPECT_FALSE(device.lib().facebookAccessToken());
    EXPECT_FALSE(device.globals().contains("facebookAccessTokenExpiresOn"));
    EXPECT_FALSE(device.lib().sceneHandoffs.facebookLoginOnly);
    EXPECT_FALSE(stored("facebookLoginState")) << "no late link can use this login's state";
    EXPECT_TRUE(loginButton().visible);
    // No link is sent for a refusal, so the flag and the state checked above were cleared without
    // the link handler's help.
    EXPECT_EQ(network().calls().links, 0);
  }
  device.tapCentre(loginButton());
  device.wait(100);
  ASSERT_TRUE(network().showingLogin()) << "a new login after the refused ones";
  device.tapText("Allow");
  device.wait(300);
  EXPECT_TRUE(device.lib().facebookAccessToken());
  EXPECT_FALSE(loginButton().visible);
}

TEST_F(SocialLoginTest, AFailingNetworkOrAStaleStateStoresNothing) {
  // With this answer the login ends by itself within the wait; no dialog has to be tapped.
  network().behaviour.loginAnswer = Answer::Fail;
  device.tapCentre(loginButton());
  device.wait(200);
  EXPECT_FALSE(device.lib().facebookAccessToken());
  EXPECT_TRUE(loginButton().visible);

  // A link whose state belongs to no login under way is ignored.
  lintrel::handleAppLink(device.app(), "fb318204476591230://authorize#access_token=forged1&expires_in=3600&state=abc");
  device.wait(100);
  EXPECT_FALSE(device.lib().facebookAccessToken());
  // Ignoring the link also means that its token reaches neither the log nor the globals.
  expectNoSecretOutside("forged1");
}

}  // namespace
