/*
 * Calls disconnect twice, first before a profile or a sign-in exists and again after both, and
 * expects connected() to report false each time, so the call needs no connection first.
 */
#include "game/libraries/match_service/multiplayer2.hpp"

#include "support/sign_in_server.hpp"
#include "tests/game/libraries/test_device.hpp"

namespace {

TEST(Multiplayer2Test, DisconnectClearsTheConnectionAndIsHarmlessWithoutOne) {
  gametest::TestDevice device;
  auto& match = device.app->module<lintrel::Multiplayer2>();
  EXPECT_FALSE(match.connected());
  match.disconnect();
  EXPECT_FALSE(match.connected());
  device.lib().newProfile("Ada", "", {}, true);
  testing_support::SignInServer server;
  ASSERT_TRUE(server.signIn(*device.app));
  match.disconnect();
  EXPECT_FALSE(match.connected());
}

}  // namespace
