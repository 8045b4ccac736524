/*
 * Drives player sign-in and achievement unlocks against a simulated game network. Switches in the
 * network's behaviour select a fault, and its call counters reveal which requests were really
 * sent. A typical test asks for a login, lets settle deliver the delayed answers, and then
 * compares the callbacks that ran, the player that was kept and the counters. What is checked
 * before settle therefore matters as much as what is checked after it: it separates answers given
 * inside the call from later ones. The achievement tests take their identifiers from the settings,
 * which have to be written before the module is used.
 */
#include <optional>
#include <vector>

#include "game/libraries/achievements/achievements.hpp"
#include "tests/game/network_device.hpp"

namespace {

using lintrel::GcMultiplayer;

struct LoginTest : ::testing::Test {
  nettest::NetworkDevice device;
  std::vector<std::string> heard;  // which callback ran, with the player's id

  // The label is copied into the callback, so heard shows both whose callback ran and in which
  // order. The callback also holds this, so it must not outlive the fixture.
  GcMultiplayer::LoginSuccess note(const std::string& who) {
    return [this, who](const eng::GamePlayer& p) { heard.push_back(who + ":" + p.playerID); };
  }
  std::string me() { return device.net().localPlayer().playerID; }
};

TEST_F(LoginTest, SignsInLoadsThePlayerAndKeepsIt) {
  device.gc().playerLogin(note("first"));
  EXPECT_TRUE(heard.empty()) << "the answer comes later, never inside the call";
  device.settle();
  ASSERT_EQ(heard, std::vector<std::string>{"first:" + me()});
  ASSERT_TRUE(device.gc().currentPlayer());
  EXPECT_EQ(device.gc().currentPlayer()->playerID, me());
  // Game Center starts signed in: one start and one player request, no separate login.
  EXPECT_EQ(device.net().calls().init, 1);
  EXPECT_EQ(device.net().calls().login, 0);
  EXPECT_EQ(device.net().calls().loadLocalPlayer, 1);
}

TEST_F(LoginTest, AKnownPlayerAnswersAtOnceWithoutTheNetwork) {
  device.gc().playerLogin(note("first"));
  device.settle();
  device.gc().playerLogin(note("second"));
  // Checked before settle, because a player who is already known must be reported inside the call
  // itself.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:" + me(), "second:" + me()}));
  // This gives a stray sign-in answer the time to arrive; without it a second report would go
  // unnoticed.
  device.settle();
  EXPECT_EQ(heard.size(), 2u) << "the second request reports success once, not again after a sign-in";
  EXPECT_EQ(device.net().calls().init, 1);
  EXPECT_EQ(device.net().calls().loadLocalPlayer, 1);
}

TEST_F(LoginTest, TwoRequestsBeforeAnyAnswerCallOnlyTheSecondOnce) {
  // The later request takes the place of the earlier one, whose callback is dropped. The second
  // pass makes the network answer the sign-in twice, and the remaining callback must still run
  // just once.
  for (bool answersTwice : {false, true}) {
    SCOPED_TRACE(answersTwice ? "sign-in answers twice" : "plain");
    nettest::NetworkDevice fresh;
    fresh.net().behaviour.signInAnswersTwice = answersTwice;
    int first = 0, second = 0;
    fresh.gc().playerLogin([&](const eng::GamePlayer&) { ++first; });
    fresh.gc().playerLogin([&](const eng::GamePlayer&) { ++second; });
    fresh.settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
  }
}

TEST_F(LoginTest, GooglePlayStartsThenSignsInAsThePlayerAsked) {
  // The platform has to be posed before the login, which picks its steps by it: here one separate
  // login call is expected, where Game Center needs none.
  device.posePlatform("Android");
  device.gc().playerLogin(note("first"));
  device.settle();
  EXPECT_EQ(heard, std::vector<std::string>{"first:" + me()});
  EXPECT_EQ(device.net().calls().init, 1);
  EXPECT_EQ(device.net().calls().login, 1);
  EXPECT_EQ(device.net().calls().loadLocalPlayer, 1);
}

TEST_F(LoginTest, WithoutACallbackItStillSignsInAndKeepsThePlayer) {
  device.gc().playerLogin();
  device.settle();
  // With no callback to listen to, the kept player is the only sign that the login went through.
  ASSERT_TRUE(device.gc().currentPlayer());
  EXPECT_EQ(device.gc().currentPlayer()->playerID, me());
}

TEST_F(LoginTest, NoPlayerCallsNothingKeepsNothingAndTheNextRequestStartsOver) {
  // Pointers to members let one body run under two faults: a sign-in that yields no player, and a
  // login that is refused.
  for (auto fault : {&eng::LocalGameNetwork::Behaviour::noPlayer, &eng::LocalGameNetwork::Behaviour::refuseLogin}) {
    nettest::NetworkDevice fresh;
    fresh.net().behaviour.*fault = true;
    int called = 0, failed = 0;
    fresh.gc().playerLogin([&](const eng::GamePlayer&) { ++called; }, [&] { ++failed; });
    fresh.settle();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(fresh.gc().currentPlayer());

    // Assigning an empty value puts every switch back to its default, so the next login meets a
    // working network.
    fresh.net().behaviour = {};
    fresh.gc().playerLogin([&](const eng::GamePlayer&) { ++called; });
    fresh.settle();
    // The counter runs over both logins, so 1 means that the failed one added nothing and the
    // repeated one called back.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(fresh.net().calls().init, 2) << "the whole login again";
  }
}

TEST(LoginTestMode, TheTestSwitchAnswersWithTheTestPlayerAndTouchesNoNetwork) {
  nettest::NetworkDevice device(
      nettest::withSettings(lintrel::basic::edition(), [](lintrel::BuildSettings& s) { s.S_multiplayerTestMode = true; }));
  std::optional<eng::GamePlayer> got;
  device.gc().playerLogin([&](const eng::GamePlayer& p) { got = p; });
  // There is no settle before this check: in test mode the answer arrives inside the call, unlike
  // a first login over the network.
  ASSERT_TRUE(got);
  EXPECT_EQ(got->alias, "MultiTestHarness");
  device.settle();
  // Checked after settle, so that a network start merely put off until later would be caught too.
  EXPECT_EQ(device.net().calls().init, 0);
}

TEST(LoginTestMode, BothEditionsShipWithTheTestSwitchOff) {
  EXPECT_FALSE(lintrel::basic::edition().settings.S_multiplayerTestMode);
  EXPECT_FALSE(lintrel::premium::edition().settings.S_multiplayerTestMode);
}

TEST(GameCircleLogin, ANotReadyClientCallsNothingALaterReadyOneCallsBackOnSignIn) {
  nettest::NetworkDevice device(nettest::amazonBuild());
  device.net().behaviour.gameCircleNotReady = true;
  int completed = 0;
  device.gc().gameCircleLogin([&] { ++completed; });
  EXPECT_NE(device.gc().gamecircle(), nullptr) << "the client is there as soon as the call returns";
  device.settle();
  EXPECT_EQ(completed, 0);

  // The client becomes ready and will also report the sign-in twice, so one run covers both the
  // recovery and the repeated report.
  device.net().behaviour.gameCircleNotReady = false;
  device.net().behaviour.signInAnswersTwice = true;
  device.gc().gameCircleLogin([&] { ++completed; });
  device.settle();
  // Both calls raise the same counter, so 1 also rules out that the first call's callback was kept
  // and run late.
  EXPECT_EQ(completed, 1) << "called once, however often the client reports the sign-in";
  EXPECT_EQ(device.net().calls().circleInit, 2) << "initialised at every call";
}

TEST(GameCircleLogin, ASignedOutPlayerCallsNothing) {
  nettest::NetworkDevice device(nettest::amazonBuild());
  // Unlike a client that is not ready, this one has no player signed in; the completion callback
  // has to stay silent in this case as well.
  device.net().behaviour.refuseLogin = true;
  int completed = 0;
  device.gc().gameCircleLogin([&] { ++completed; });
  device.settle();
  EXPECT_EQ(completed, 0);
}

TEST(AchievementsTest, EachUnlockSendsItsOwnKeysIdentifier) {
  nettest::NetworkDevice device;
  nlohmann::json settings = nlohmann::json::object();
  // Every key gets an identifier of its own, such as ach.QuadScore for QuadScore, so a method that
  // sends another key's identifier cannot pass.
  for (const char* key : lintrel::Achievements::keys)
    settings[std::string(lintrel::Achievements::kSettingPrefix) + key] = std::string("ach.") + key;
  device.writeSettings(settings.dump());
  device.gc().playerLogin();
  device.settle();

  auto& achievements = device.app().module<lintrel::Achievements>();
  EXPECT_EQ(achievements["MyFirstGame"], "ach.MyFirstGame");
  // Each method is paired with the key it must send. A new achievement needs a row here, or the
  // size check below stops the test.
  const std::vector<std::pair<void (lintrel::Achievements::*)(), const char*>> unlocks{
      {&lintrel::Achievements::unlockMyFirstGame, "MyFirstGame"},
      {&lintrel::Achievements::unlockPentaScore, "PentaScore"},
      {&lintrel::Achievements::unlockQuadScore, "QuadScore"},
      {&lintrel::Achievements::unlockAllCearHere, "AllCearHere"},
      {&lintrel::Achievements::unlockMyFirstHighScore, "MyFirstHighScore"},
      {&lintrel::Achievements::unlockClassyWorldLeader, "ClassyWorldLeader"},
      {&lintrel::Achievements::unlockExpertWorldLeader, "ExpertWorldLeader"},
      {&lintrel::Achievements::unlockSuperGWorldLeader, "SuperGWorldLeader"},
      {&lintrel::Achievements::unlockTheKeytoSuccess, "TheKeytoSuccess"},
      {&lintrel::Achievements::unlockLivesNeverEnough, "LivesNeverEnough"},
      {&lintrel::Achievements::unlockWhatHighScores, "WhatHighScores"},
      {&lintrel::Achievements::unlockNothingWrongWithHelp, "NothingWrongWithHelp"},
      {&lintrel::Achievements::unlockGravitynotLaw, "GravitynotLaw"},
  };
  ASSERT_EQ(unlocks.size(), lintrel::Achievements::keys.size());
  for (auto& [unlock, key] : unlocks) {
    SCOPED_TRACE(key);
    // Still being locked at this point proves that no earlier method in the table sent this
    // identifier by mistake.
    EXPECT_FALSE(device.net().isUnlocked(std::string("ach.") + key));
    (achievements.*unlock)();
    device.settle();
    EXPECT_TRUE(device.net().isUnlocked(std::string("ach.") + key));
  }
  // One request for each of the 13 rows: no method may send an additional one.
  EXPECT_EQ(device.net().calls().unlockAchievement, 13);
}

TEST(AchievementsTest, AKeyWithoutAnIdentifierSendsNothing) {
  nettest::NetworkDevice device;
  // No settings are written on this device, so the lookup for QuadScore finds no identifier to
  // send.
  device.app().module<lintrel::Achievements>().unlockQuadScore();
  device.settle();
  EXPECT_EQ(device.net().calls().unlockAchievement, 0);
}

}  // namespace
