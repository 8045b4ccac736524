/*
 * Checks the game network that runs on the device itself: signing in, the player, scores,
 * achievements and the gameCircle() client, along with what is kept on disk. Requests take a
 * callback and answer when the app is stepped, so the fixture's helpers make the call, step once
 * and return what came. Player, boards and achievements live in one JSON document, which some
 * tests write or read directly. Signing in has to come before posting or unlocking, while loading
 * scores works without it. The behaviour flags inject refusals, delays and double answers.
 */
#include "engine/services/local_game_network.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/services/game_network_store.hpp"
#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "support/test_app.hpp"
#include "temp_device.hpp"

namespace {

using eng::GameNetworkAnswer;
using eng::GameNetworkKind;
using eng::GamePlayer;

// Another device beside the test's own, in a folder of its own.
struct OtherDevice {
  // Declared first so that the folder outlives the app that works in it.
  testing_support::TempDir dir;
  std::unique_ptr<eng::App> app = std::make_unique<eng::App>(testing_support::testConfig(dir));
};

struct GameNetworkTest : ::testing::Test {
  enginetest::TempDevice device;
  // The local network with its test controls, such as behaviour and setLocalPlayer; what is set
  // here changes the answers given through network().
  eng::LocalGameNetwork& net() { return device.app->services().localGameNetwork(); }
  eng::GameNetwork& network() { return device.app->services().gameNetwork(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) device.app->step();
  }

  // One step is enough for an answer unless answerDelayMs is set. If none came, an error answer is
  // returned, so a caller that expects success fails as well.
  GameNetworkAnswer signIn() {
    std::optional<GameNetworkAnswer> got;
    network().login(true, [&](const GameNetworkAnswer& a) { got = a; });
    step();
    EXPECT_TRUE(got.has_value());
    return got.value_or(GameNetworkAnswer{true, "no answer"});
  }
  GameNetworkAnswer submit(const std::string& board, std::int64_t value) {
    std::optional<GameNetworkAnswer> got;
    network().submitScore(board, value, [&](const GameNetworkAnswer& a) { got = a; });
    step();
    EXPECT_TRUE(got.has_value());
    return got.value_or(GameNetworkAnswer{true, "no answer"});
  }
  std::vector<eng::LeaderboardEntry> loadTop(const std::string& board) {
    std::optional<eng::ScoresAnswer> got;
    network().loadScores(board, 10, [&](const eng::ScoresAnswer& a) { got = a; });
    step();
    EXPECT_TRUE(got.has_value() && !got->isError);
    return got ? got->entries : std::vector<eng::LeaderboardEntry>{};
  }
  // There are two layers of optional: the outer one is empty when no answer came, and the player
  // inside is empty when an answer came without a player.
  std::optional<eng::PlayerAnswer> loadPlayer() {
    std::optional<eng::PlayerAnswer> got;
    network().loadLocalPlayer([&](const eng::PlayerAnswer& a) { got = a; });
    step();
    return got;
  }
  // Changes who the local player is, then signs in again before posting. A score that does not
  // beat the player's best must pass here too, since it is no error.
  void postAs(const std::string& id, const std::string& alias, const std::string& board, std::int64_t value) {
    net().setLocalPlayer({id, alias});
    signIn();
    EXPECT_FALSE(submit(board, value).isError);
  }
};

TEST_F(GameNetworkTest, BothSignInRoadsGiveTheLocalPlayerWithAnIdAndAlias) {
  // Written before the services are first used, because the settings file is read only once.
  std::ofstream(device.app->files().settingsPath()) << R"({"gameNetworkAlias": "Mara"})";
  bool initAnswered = false;
  network().init(GameNetworkKind::GooglePlay, [&](const GameNetworkAnswer& a) { initAnswered = !a.isError; });
  EXPECT_FALSE(initAnswered) << "answers come at a step, never inside the call";
  step();
  EXPECT_TRUE(initAnswered);
  EXPECT_FALSE(net().signedIn()) << "this road signs in on its own login";
  EXPECT_FALSE(signIn().isError);
  auto player = loadPlayer();
  ASSERT_TRUE(player && player->player);
  EXPECT_EQ(player->player->alias, "Mara");
  EXPECT_FALSE(player->player->playerID.empty());

  // This device has no alias in its settings, so its player is called "Player". The id must still
  // differ from the first device's, which rules out a fixed default id.
  OtherDevice other;
  auto& net2 = other.app->services().gameNetwork();
  std::optional<GameNetworkAnswer> signedIn;
  net2.init(GameNetworkKind::GameCenter, [&](const GameNetworkAnswer& a) { signedIn = a; });
  other.app->step();
  ASSERT_TRUE(signedIn && !signedIn->isError) << "this road signs in as it starts";
  std::optional<eng::PlayerAnswer> got;
  net2.loadLocalPlayer([&](const eng::PlayerAnswer& a) { got = a; });
  other.app->step();
  ASSERT_TRUE(got && got->player);
  EXPECT_EQ(got->player->alias, "Player");
  EXPECT_NE(got->player->playerID, player->player->playerID);
}

TEST_F(GameNetworkTest, TheLocalPlayerIsKeptBetweenRuns) {
  signIn();
  std::string id = loadPlayer()->player->playerID;
  eng::AppConfig config = device.app->config();
  // The config is copied out first, and the old app is gone before the new one opens the same
  // folder. With the assignment alone, the new app would be built while the old one was still
  // alive.
  device.app.reset();
  device.app = std::make_unique<eng::App>(config);
  signIn();
  EXPECT_EQ(loadPlayer()->player->playerID, id);
}

TEST_F(GameNetworkTest, EachPlayerKeepsOneBestAndTheTopTenIsBestFirst) {
  postAs("p-a", "Ann", "board.classic", 500);
  postAs("p-b", "Bo", "board.classic", 12345);
  postAs("p-a", "Ann", "board.classic", 300);  // not a new best: still a success
  postAs("p-c", "Cy", "board.classic", 500);   // ties go to the earlier post
  // The four posts leave three rows: Bo with 12345, Ann with 500 and Cy with 500. Ann's later 300
  // neither lowers her score nor costs her the earlier place in the tie.
  auto top = loadTop("board.classic");
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].alias, "Bo");
  EXPECT_EQ(top[0].value, 12345);
  EXPECT_EQ(top[0].formattedValue, "12,345");
  EXPECT_EQ(top[0].rank, 1);
  EXPECT_EQ(top[1].playerID, "p-a");
  EXPECT_EQ(top[1].value, 500);
  EXPECT_EQ(top[2].playerID, "p-c");
  EXPECT_EQ(top[2].rank, 3);

  // Twelve players post 0, 10 and so on up to 110. Ten rows hold 110 down to 20, so the scores 10
  // and 0 fall off.
  for (int i = 0; i < 12; ++i) postAs("many-" + std::to_string(i), "M", "board.expert", i * 10);
  top = loadTop("board.expert");
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(top.front().value, 110);
  EXPECT_EQ(top.back().value, 20);
  // A board without posts is an empty list and not an error, which loadTop checks on the way.
  EXPECT_TRUE(loadTop("board.none").empty());

  // The file keeps the board best first as well: element 0 is Bo's score, although it was posted
  // second.
  auto doc = device.app->module<eng::JsonDocuments>().read(
      device.app->files().documentPath(eng::GameNetworkStore::kDocumentName));
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["leaderboards"]["board.classic"][0]["value"], 12345);
}

TEST_F(GameNetworkTest, InjectedFailuresGiveAnswersTheCallerCanExamine) {
  net().behaviour.refuseLogin = true;
  GameNetworkAnswer login = signIn();
  EXPECT_TRUE(login.isError);
  EXPECT_FALSE(net().signedIn());
  // After a refused sign-in the request for the player still answers, only without a player in it.
  // The post that follows fails because nobody is signed in.
  auto player = loadPlayer();
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->player.has_value());
  EXPECT_TRUE(submit("board.classic", 10).isError);

  net().behaviour.refuseLogin = false;
  EXPECT_FALSE(signIn().isError);
  // The player is signed in by now, so this refusal comes from the flag and not from a missing
  // sign-in; the message checked below tells the two apart.
  net().behaviour.refusePosts = true;
  GameNetworkAnswer refused = submit("board.classic", 10);
  EXPECT_TRUE(refused.isError);
  EXPECT_EQ(refused.errorMessage, "the network refused the score");
  EXPECT_TRUE(loadTop("board.classic").empty());
  net().behaviour.refusePosts = false;
  EXPECT_TRUE(submit("", 10).isError) << "a post needs a board";

  // Still signed in, yet the player cannot be loaded: a caller may not take the one for the other.
  net().behaviour.noPlayer = true;
  player = loadPlayer();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->isError);
  EXPECT_FALSE(player->player.has_value());
}

TEST_F(GameNetworkTest, ASignInCanAnswerTwiceOrLate) {
  net().behaviour.signInAnswersTwice = true;
  int answers = 0;
  // Answers are counted and not stored, because a second one would overwrite the first unseen.
  network().login(true, [&](const GameNetworkAnswer&) { ++answers; });
  step();
  EXPECT_EQ(answers, 2);

  net().behaviour.signInAnswersTwice = false;
  net().behaviour.answerDelayMs = 1000;
  answers = 0;
  network().login(true, [&](const GameNetworkAnswer&) { ++answers; });
  // 900 ms is short of the 1000 ms delay. Another 200 makes 1100, and by then the answer has come
  // exactly once.
  device.app->advanceMs(900);
  EXPECT_EQ(answers, 0);
  device.app->advanceMs(200);
  EXPECT_EQ(answers, 1);
}

TEST_F(GameNetworkTest, AnAchievementUnlocksForASignedInPlayerOnly) {
  std::optional<GameNetworkAnswer> got;
  network().unlockAchievement("ach.allclear", [&](const GameNetworkAnswer& a) { got = a; });
  step();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->isError);
  EXPECT_FALSE(net().isUnlocked("ach.allclear"));

  signIn();
  network().unlockAchievement("ach.allclear");  // no answer asked for
  step();
  EXPECT_TRUE(net().isUnlocked("ach.allclear"));
  EXPECT_FALSE(net().isUnlocked("ach.other"));
  // Calls are counted as they are made, so the one refused before the sign-in is included.
  EXPECT_EQ(net().calls().unlockAchievement, 2);
}

TEST_F(GameNetworkTest, AScoreThatCannotBeKeptIsAnErrorAndChangesNothing) {
  signIn();
  EXPECT_FALSE(submit("board.classic", 100).isError);
  // Makes saving fail at the rename step. The 900 must then be dropped from memory too, or the
  // board would show a score whose post was answered with an error.
  device.app->module<eng::JsonDocuments>().failAt(eng::WriteStep::Rename);
  EXPECT_TRUE(submit("board.classic", 900).isError);
  device.app->module<eng::JsonDocuments>().failAt(std::nullopt);
  auto top = loadTop("board.classic");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].value, 100);
}

TEST_F(GameNetworkTest, AChangeThatWouldMakeTheDocumentTooLongToReadIsRefused) {
  // A stored alias of 3 MB reads (the document is within the bound), but the copy a post makes of it
  // in the board would pass the bound at which every read sets a document aside.
  const std::string path = device.app->files().documentPath(eng::GameNetworkStore::kDocumentName);
  // 3 << 20 is 3,145,728 characters. The player holds one copy and a new board entry would add
  // another, a little over 6 million together. The file is written before the network is first
  // used, so signing in finds this player and makes no new one.
  std::ofstream(path) << nlohmann::json{{"player", {{"playerID", "p-big"}, {"alias", std::string(3 << 20, 'x')}}}}.dump();
  signIn();
  EXPECT_TRUE(submit("board.classic", 100).isError);
  device.app->step();
  EXPECT_TRUE(device.app->module<eng::JsonDocuments>().read(path).has_value()) << "still readable at the next start";
  // The refused post leaves no entry behind in the running network either.
  EXPECT_TRUE(loadTop("board.classic").empty());
  EXPECT_EQ(loadPlayer()->player->playerID, "p-big") << "the player is kept";
}

TEST_F(GameNetworkTest, ABrokenDocumentGivesUpOnlyWhatIsBroken) {
  std::string path = device.app->files().documentPath(eng::GameNetworkStore::kDocumentName);
  // Two of the five entries in board.classic are sound. The others have text for a value, are a
  // bare 7, or hold 18446744073709551615, which is 2^64 - 1 and would become -1 in a signed 64-bit
  // score. The file lists 40 before 90, so the order checked below comes from sorting on read.
  // Achievement times are held to the same rule: 5 is kept, the text and the huge number are not.
  std::ofstream(path) << R"({"player": {"playerID": "p-kept", "alias": "Kept"},
    "leaderboards": {"board.classic": [{"playerID": "p-kept", "alias": "Kept", "value": 40, "date": 1},
                                       {"playerID": "p-bad", "value": "lots"}, 7,
                                       {"playerID": "p-huge", "value": 18446744073709551615},
                                       {"playerID": "p-two", "alias": "Two", "value": 90, "date": 2}],
                     "board.broken": "x"},
    "achievements": {"p-kept": {"ach.one": 5, "ach.bad": "soon", "ach.huge": 18446744073709551615}}})";
  signIn();
  EXPECT_EQ(loadPlayer()->player->playerID, "p-kept");
  auto top = loadTop("board.classic");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].playerID, "p-two") << "read boards are put best first";
  EXPECT_EQ(top[1].playerID, "p-kept") << "a score past what a score can be is no score, not one below 0";
  EXPECT_TRUE(net().isUnlocked("ach.one"));
  EXPECT_FALSE(net().isUnlocked("ach.bad"));
  EXPECT_FALSE(net().isUnlocked("ach.huge"));

  // Here the text is no JSON at all, so nothing can be kept from it: the network has no scores and
  // still answers without an error. Nobody signs in on this device, because loading scores does
  // not need it.
  OtherDevice fresh;
  std::ofstream(fresh.app->files().documentPath(eng::GameNetworkStore::kDocumentName)) << "[not, json";
  auto& net2 = fresh.app->services().gameNetwork();
  std::optional<eng::ScoresAnswer> got;
  net2.loadScores("board.classic", 10, [&](const eng::ScoresAnswer& a) { got = a; });
  fresh.app->step();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->isError);
  EXPECT_TRUE(got->entries.empty());
}

TEST_F(GameNetworkTest, TheClientShapeIsReadyAfterInitAndPostsWithoutAnswers) {
  auto& circle = network().gameCircle();
  EXPECT_FALSE(circle.isReady());
  circle.init(true, true, true);
  ASSERT_TRUE(circle.isReady());
  std::vector<bool> told;
  circle.setSignedInListener([&](bool in) { told.push_back(in); });
  EXPECT_TRUE(told.empty());
  // The client was ready before the listener was set, and the listener is still told, at the next
  // step and once.
  step();
  EXPECT_EQ(told, std::vector<bool>{true});
  // There was no login call, so the client's init is enough for posting. Without a callback, the
  // board loaded next is what shows that the post worked.
  circle.submitScore("brzl_leaders_classic", 4321);
  auto top = loadTop("brzl_leaders_classic");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].value, 4321);
  circle.showLeaderboardOverlay("brzl_leaders_classic");
  EXPECT_TRUE(net().showingLeaderboards());

  OtherDevice notReady;
  auto& net2 = notReady.app->services().localGameNetwork();
  // Set before init, which then leaves the client not ready. Its listener hears nothing, even
  // after a full second.
  net2.behaviour.gameCircleNotReady = true;
  net2.gameCircle().init(true, true, true);
  EXPECT_FALSE(net2.gameCircle().isReady());
  bool called = false;
  net2.gameCircle().setSignedInListener([&](bool) { called = true; });
  notReady.app->advanceMs(1000);
  EXPECT_FALSE(called);
}

}  // namespace
