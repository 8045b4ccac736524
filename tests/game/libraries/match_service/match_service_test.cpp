// Two game devices matched through the real match server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/system/credentials.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/test_device.hpp"
#include "game/libraries/match_service/match_alerts.hpp"
#include "game/libraries/match_service/match_token.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/match_service/sign_in_name.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "engine/native/alerts.hpp"
#include "game/libraries/match_service/shared_match_server.hpp"
#include "support/serverless_match.hpp"
#include "support/wait_for.hpp"
#include "support/stored_globals.hpp"

namespace {

using lintrel::Multiplayer2;
using nlohmann::json;

// A device with one career profile, pointed at a match server (or at none).
struct MatchDevice {
  gametest::TestDevice device;
  std::vector<int> aborts;
  int foundCount = 0;
  std::string queuedRoom;

  MatchDevice(const std::string& profileName, const std::string& serverAddress, long long level = 1) {
    if (!serverAddress.empty()) std::ofstream(device.temp.dir / "settings.json") << json{{"matchServer", serverAddress}}.dump();
    lintrel::BadgeItem badge{"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                             "assets/badges/baseball_badge_small.png", "assets/badges/baseball_badge_small_over.png"};
    device.lib().newProfile(profileName, "", badge);
    auto profile = device.lib().setCurrentProfile(profileName);
    profile->level = level;
    device.lib().saveProfile(*profile);
  }
  Multiplayer2& match() { return device.app->module<Multiplayer2>(); }
  std::string id() { return lintrel::textOr(device.lib().getCurrentProfile()->toJson(), "multiplayerId", ""); }
  void find(const std::string& gameType, const std::string& matchType, bool privateGame = false) {
    match().findMatch(
        gameType, matchType, privateGame, [this](const std::string& room) { queuedRoom = room; },
        [this](const lintrel::MatchRecord&) { ++foundCount; }, [this](int failure, int) { aborts.push_back(failure); });
  }
};

// Steps every device's frames until the condition holds; false after 15 s of wall time.
bool pump(std::initializer_list<MatchDevice*> devices, const std::function<bool()>& done) {
  return testing_support::waitFor(
      devices, [](MatchDevice& d) { d.device.app->step(); }, done, std::chrono::seconds(15));
}

class MatchServiceTest : public matchtest::SharedMatchServerTest {
 protected:

  // Two devices that found each other in one room and both accepted; the owner first.
  void meet(MatchDevice& owner, MatchDevice& guest, const std::string& gameType, const std::string& matchType) {
    owner.find(gameType, matchType);
    ASSERT_TRUE(pump({&owner}, [&] { return !owner.queuedRoom.empty(); }));
    guest.find(gameType, matchType);
    ASSERT_TRUE(pump({&owner, &guest}, [&] { return owner.foundCount == 1 && guest.foundCount == 1; }));
  }
};

TEST_F(MatchServiceTest, DevicesOfOnePoolMeetAndAnotherPoolStaysApart) {
  struct Case {
    const char* gameType;
    const char* matchType;
    int group;
    const char* names[3];
  };
  // Each case has its own players: a name belongs to the install that first signed it in.
  for (const Case& c : {Case{lintrel::S_multiBestFive, "casual", 24, {"Ann", "Bob", "Cy"}},
                        Case{lintrel::S_multiBestThree, "ranked", 3, {"Dee", "Eve", "Fay"}}}) {
    SCOPED_TRACE(c.gameType);
    MatchDevice owner(c.names[0], address()), guest(c.names[1], address()), other(c.names[2], address());
    other.find(lintrel::S_multiDeathMatch, "ranked");
    ASSERT_TRUE(pump({&other}, [&] { return !other.queuedRoom.empty(); }));
    meet(owner, guest, c.gameType, c.matchType);

    EXPECT_EQ(owner.queuedRoom, guest.queuedRoom);
    EXPECT_NE(other.queuedRoom, owner.queuedRoom);
    EXPECT_EQ(other.foundCount, 0);
    EXPECT_EQ(owner.match().getLevelBracketGroup(), c.group);
    EXPECT_TRUE(owner.match().matchRecord().ownsRoom());
    EXPECT_FALSE(guest.match().matchRecord().ownsRoom());
    for (auto* d : {&owner, &guest}) {
      const auto& opponents = d->match().matchRecord().opponents;
      ASSERT_EQ(opponents.size(), 1u) << "each opponent once";
      EXPECT_TRUE(d->match().matchFound());
      EXPECT_TRUE(d->match().connected());
    }
    EXPECT_EQ(owner.match().matchRecord().opponents[0].multiplayerUserId, guest.id());
    EXPECT_EQ(owner.match().matchRecord().opponents[0].name, c.names[1]);
    EXPECT_EQ(guest.match().matchRecord().opponents[0].level, 1);
    EXPECT_TRUE(owner.aborts.empty() && guest.aborts.empty());
  }
}

TEST_F(MatchServiceTest, PrivateRoomIsJoinedByItsCodeInEitherCase) {
  MatchDevice host("Hal", address()), guest("Gus", address());
  host.find(lintrel::S_multiDeathMatch, "casual", true);
  ASSERT_TRUE(pump({&host}, [&] { return !host.match().inviteCode().empty(); }));
  std::string code = host.match().inviteCode();
  EXPECT_EQ(code.size(), 8u);

  int invalid = 0;
  std::optional<lintrel::InvitedRoom> looked;
  guest.match().useInviteCode("NOPE9", [&](const lintrel::InvitedRoom& r) { looked = r; }, [&] { ++invalid; });
  ASSERT_TRUE(pump({&host, &guest}, [&] { return invalid == 1; }));
  std::string lower = code;
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  guest.match().useInviteCode(lower, [&](const lintrel::InvitedRoom& r) { looked = r; }, [&] { ++invalid; });
  ASSERT_TRUE(pump({&host, &guest}, [&] { return looked.has_value(); }));
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(guest.match().validatedInviteCode(), host.queuedRoom);

  guest.match().joinInvitedMatch(*looked, [&](const lintrel::MatchRecord&) { ++guest.foundCount; }, [&](int f, int) { guest.aborts.push_back(f); });
  host.match().setOnOpponentLeftRoom(eng::kAppOwner, [] {});
  ASSERT_TRUE(pump({&host, &guest}, [&] { return host.foundCount == 1 && guest.foundCount == 1; }));
  EXPECT_EQ(guest.match().matchRecord().gameType, lintrel::S_multiDeathMatch);
  EXPECT_EQ(guest.match().matchRecord().roomId, host.queuedRoom);

  // The host declines: as owner it deletes the room, which the guest hears as its opponent leaving,
  // not as a failure of the service.
  int guestHeard = 0;
  guest.match().setOnOpponentLeftRoom(eng::kAppOwner, [&] { ++guestHeard; });
  host.match().leaveRoom();
  EXPECT_FALSE(host.match().matchFound());
  ASSERT_TRUE(pump({&host, &guest}, [&] { return guestHeard == 1 && !guest.match().roomConnection(); }));
  for (int i = 0; i < 30; ++i) guest.device.app->step();
  EXPECT_EQ(guestHeard, 1);
  EXPECT_TRUE(guest.aborts.empty());
}

TEST_F(MatchServiceTest, StartPeerCommandsAndChatCarryTheServersSender) {
  MatchDevice owner("Olga", address()), guest("Jon", address());
  meet(owner, guest, lintrel::S_multiBestThree, "casual");

  bool accepted = false;
  std::optional<lintrel::MatchStart> ownerStart, guestStart;
  owner.match().setOnOpponentAccepted(eng::kAppOwner, [&] { accepted = true; });
  owner.match().setOnStartGame(eng::kAppOwner, [&](const lintrel::MatchStart& s) { ownerStart = s; });
  guest.match().setOnStartGame(eng::kAppOwner, [&](const lintrel::MatchStart& s) { guestStart = s; });
  guest.match().acceptInvitation();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return accepted; }));
  guest.match().startGame();  // not the owner: nothing
  owner.match().startGame();
  owner.match().startGame();  // once only
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guestStart.has_value(); }));
  ASSERT_TRUE(ownerStart.has_value());
  EXPECT_EQ(guestStart->seed, ownerStart->seed);
  for (auto* d : {&owner, &guest}) {
    EXPECT_EQ(d->match().turnNumber(), 1);
    EXPECT_TRUE(d->match().inProgress());
    EXPECT_FALSE(d->match().currentlyQueued() || d->match().matchFound());
    EXPECT_TRUE(lintrel::isTrue(testing_support::storedGlobals(d->device.lib()), "multiplayerInProgress"));
  }

  std::vector<json> toOwner, toGuest, chatOwner, chatGuest;
  owner.match().setGameListener(eng::kAppOwner, [&](const json& m) { toOwner.push_back(m); });
  guest.match().setGameListener(eng::kAppOwner, [&](const json& m) { toGuest.push_back(m); });
  owner.match().setEndGameListener(eng::kAppOwner, [&](const json& m) { chatOwner.push_back(m); });
  guest.match().setEndGameListener(eng::kAppOwner, [&](const json& m) { chatGuest.push_back(m); });
  guest.match().notifyOpponent("updatescore", {{"score", "1,500"}, {"userId", owner.id()}});
  owner.match().notifyOpponent("sendevent", "meteors");
  guest.match().sendGameChat(json{{"preliminaryScore", 1500}}.dump());
  owner.match().sendGameChat(json{{"preliminaryScore", 900}}.dump());
  // A device that writes its own frame naming the other player as sender, and starts a turn it
  // does not own: the server tags the real sender and drops the owner's command.
  auto room = *guest.match().roomConnection();
  guest.match().client().send(room, "peer", json{{"sender", owner.id()}, {"payload", {{"command", "startturn"}}}}.dump());
  guest.match().client().send(room, "peer", json{{"sender", owner.id()}, {"payload", {{"command", "sendevent"}, {"body", "anomaly"}}}}.dump());
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return toOwner.size() == 2 && toGuest.size() == 1 && chatOwner.size() == 1 && chatGuest.size() == 1; }));

  EXPECT_EQ(toOwner[0]["sender"], guest.id());
  EXPECT_EQ(toOwner[0]["payload"]["body"]["userId"], guest.id()) << "the score names its real sender";
  EXPECT_EQ(toOwner[1]["sender"], guest.id());
  EXPECT_EQ(toOwner[1]["payload"]["body"], "anomaly");
  EXPECT_EQ(toGuest[0]["sender"], owner.id());
  EXPECT_EQ(chatOwner[0]["preliminaryScore"], 1500);
  EXPECT_EQ(chatGuest[0]["preliminaryScore"], 900);
  EXPECT_EQ(owner.match().turnNumber(), 1) << "the forged turn start changed nothing";
  EXPECT_EQ(guest.match().turnNumber(), 1);

  // The turn hand-shake of a best-of match, then the end notice leaves no abandonment alert.
  int ownerTurns = 0, guestTurns = 0, left = 0;
  owner.match().setOnStartNextTurn(eng::kAppOwner, [&] { ++ownerTurns; });
  guest.match().setOnStartNextTurn(eng::kAppOwner, [&] { ++guestTurns; });
  owner.match().setOnOpponentLeftRoom(eng::kAppOwner, [&] { ++left; });
  guest.match().readyForNextTurn();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return ownerTurns == 1 && guestTurns == 1; }));
  EXPECT_EQ(owner.match().turnNumber(), 2);
  EXPECT_EQ(guest.match().turnNumber(), 2);
  guest.match().leaveRoomEndGame();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return !guest.match().roomConnection(); }));
  for (int i = 0; i < 30; ++i) owner.device.app->step();
  EXPECT_EQ(left, 0);
}

// Two screens listen for the start: the Match Found panel first, then a screen shown over it. The
// newer one takes the start; once it has gone, the start reaches neither of them.
TEST_F(MatchServiceTest, TheStartGoesToTheNewestScreenListeningAndToNoneOnceThatScreenHasGone) {
  MatchDevice owner("Pia", address()), guest("Rob", address());
  meet(owner, guest, lintrel::S_multiDeathMatch, "casual");
  struct Heard {
    int panel = 0, screen = 0;
  };
  Heard ownerHeard, guestHeard;
  auto listen = [](MatchDevice& d, Heard& heard) {
    eng::App& app = *d.device.app;
    const eng::Owner screen = app.newOwner();
    d.match().setOnStartGame(app.newOwner(), [&heard](const lintrel::MatchStart&) { ++heard.panel; });
    d.match().setOnStartGame(screen, [&heard](const lintrel::MatchStart&) { ++heard.screen; });
    return screen;
  };
  listen(owner, ownerHeard);
  owner.device.app->cancelOwner(owner.device.app->newOwner());  // another owner going changes nothing
  const eng::Owner guestScreen = listen(guest, guestHeard);
  guest.device.app->cancelOwner(guestScreen);  // the guest's screen goes before the start

  bool accepted = false;
  owner.match().setOnOpponentAccepted(eng::kAppOwner, [&] { accepted = true; });
  guest.match().acceptInvitation();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return accepted; }));
  owner.match().startGame();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.match().inProgress(); }));
  EXPECT_EQ(ownerHeard.screen, 1);
  EXPECT_EQ(ownerHeard.panel, 0);
  EXPECT_EQ(guestHeard.screen, 0);
  EXPECT_EQ(guestHeard.panel, 0) << "the replaced listener does not get the start back";
}

TEST_F(MatchServiceTest, ADroppedConnectionComesBackWithinTheWindow) {
  MatchDevice owner("Rae", address()), guest("Sol", address());
  meet(owner, guest, lintrel::S_multiBestFive, "casual");
  int left = 0;
  owner.match().setOnOpponentLeftRoom(eng::kAppOwner, [&] { ++left; });
  std::vector<json> toOwner;
  owner.match().setGameListener(eng::kAppOwner, [&](const json& m) { toOwner.push_back(m); });

  guest.match().client().breakConnection(*guest.match().roomConnection());
  guest.match().notifyOpponent("updatescore", {{"score", "10"}});  // goes out once the connection is back
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return toOwner.size() == 1; }));
  EXPECT_EQ(toOwner[0]["sender"], guest.id());
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(guest.aborts.empty());
}

TEST(MatchServiceTwoNodes, ARoomOnOneNodeIsJoinedThroughTheOther) {
  matchtest::RedisProcess redis;
  ASSERT_TRUE(redis.ready()) << "redis-server did not start";
  matchtest::MatchServerProcess nodeA(redis.url()), nodeB(redis.url());
  ASSERT_TRUE(nodeA.process.ready() && nodeB.process.ready());
  MatchDevice host("Ida", nodeA.address()), guest("Max", nodeB.address());
  host.find(lintrel::S_multiBestThree, "casual", true);
  ASSERT_TRUE(pump({&host}, [&] { return !host.match().inviteCode().empty(); }));
  std::optional<lintrel::InvitedRoom> looked;
  guest.match().useInviteCode(host.match().inviteCode(), [&](const lintrel::InvitedRoom& r) { looked = r; }, [] {});
  ASSERT_TRUE(pump({&host, &guest}, [&] { return looked.has_value(); }));
  guest.match().joinInvitedMatch(*looked, [&](const lintrel::MatchRecord&) { ++guest.foundCount; }, [&](int f, int) { guest.aborts.push_back(f); });
  ASSERT_TRUE(pump({&host, &guest}, [&] { return host.foundCount == 1 && guest.foundCount == 1; }));
  std::vector<json> chat;
  host.match().setEndGameListener(eng::kAppOwner, [&](const json& m) { chat.push_back(m); });
  guest.match().sendGameChat(R"({"turn":1})");
  ASSERT_TRUE(pump({&host, &guest}, [&] { return chat.size() == 1; }));
  EXPECT_EQ(chat[0]["turn"], 1);
}

TEST(MatchServiceUnavailable, EveryDoorAnswersAtOnceWithoutAServer) {
  MatchDevice d("Una", "");
  EXPECT_FALSE(d.match().serviceAvailable());
  d.find(lintrel::S_multiBestFive, "casual");
  int invalid = 0;
  d.match().useInviteCode("ABCDE", [](const lintrel::InvitedRoom&) {}, [&] { ++invalid; });
  bool listed = false;
  d.match().getUsersOnline([&](const std::vector<std::string>&) { listed = true; });
  std::vector<int> joinAborts;
  const lintrel::InvitedRoom invited{.roomId = "abc", .gameType = "multideathmatch", .matchType = "casual"};
  d.match().joinInvitedMatch(invited, [](const lintrel::MatchRecord&) {}, [&](int f, int) { joinAborts.push_back(f); });
  for (int i = 0; i < 3; ++i) d.device.app->step();
  EXPECT_EQ(d.aborts, std::vector<int>{Multiplayer2::connectFail});
  EXPECT_EQ(joinAborts, std::vector<int>{Multiplayer2::connectFail});
  EXPECT_EQ(invalid, 1);
  EXPECT_FALSE(listed) << "no count is made without the service";
  EXPECT_FALSE(d.match().connected());
}

// Work that needs the service runs once the player is signed in: at once, with the search's state
// kept, when signed in already; after a new sign-in otherwise. A sign-in that fails brings only the
// failure answer, once.
TEST_F(MatchServiceTest, WorkNeedingTheServiceRunsOnceSignedInOrAnswersTheFailureOnce) {
  struct Case {
    const char* name;
    bool withServer, signedInFirst;
    int runs, failures;
  };
  for (const Case& c : {Case{"Wes", true, true, 1, 0}, Case{"Vic", true, false, 1, 0},
                        Case{"Ulf", false, false, 0, 1}}) {
    SCOPED_TRACE(c.name);
    MatchDevice d(c.name, c.withServer ? address() : "");
    if (c.signedInFirst) {
      d.find(lintrel::S_multiDeathMatch, "casual");
      ASSERT_TRUE(pump({&d}, [&] { return !d.queuedRoom.empty(); }));
    }
    int runs = 0, failures = 0;
    bool signedInAtRun = false;
    d.match().whenConnected(
        [&] {
          ++runs;
          signedInAtRun = d.match().connected();
        },
        [&] { ++failures; });
    EXPECT_EQ(runs, c.signedInFirst ? 1 : 0) << "without waiting only when signed in already";
    ASSERT_TRUE(pump({&d}, [&] { return runs + failures > 0; }));
    for (int i = 0; i < 30; ++i) d.device.app->step();
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(signedInAtRun, c.runs > 0);
    EXPECT_EQ(d.match().connected(), c.withServer);
    // The search under way is left as it was; a new sign-in starts from a fresh state.
    EXPECT_EQ(d.match().matchRecord().gameType, c.signedInFirst ? lintrel::S_multiDeathMatch : "");
    EXPECT_EQ(d.match().currentlyQueued(), c.signedInFirst);
  }
}

TEST_F(MatchServiceTest, TheNameBelongsToTheInstallThatSignedItInFirst) {
  MatchDevice first("Zed", address()), second("Zed", address());
  ASSERT_EQ(first.id(), second.id()) << "same name, same clock";
  first.find(lintrel::S_multiDeathMatch, "casual");
  ASSERT_TRUE(pump({&first}, [&] { return first.match().connected(); }));
  EXPECT_TRUE(eng::Credentials(*first.device.app).get(lintrel::kMatchTokenName).has_value());
  second.find(lintrel::S_multiDeathMatch, "casual");
  ASSERT_TRUE(pump({&second}, [&] { return !second.aborts.empty(); }));
  EXPECT_EQ(second.aborts, std::vector<int>{Multiplayer2::nameRefused});
  EXPECT_FALSE(second.match().connected());
  // The player is told in the game's own words, not that the internet is down.
  lintrel::runtimeMatchAbort(*second.device.app, second.aborts.front());
  ASSERT_EQ(second.device.app->alerts().open().size(), 1u);
  EXPECT_EQ(second.device.app->alerts().open().front().message, lintrel::virariviprofile::S_matchNameRefused_Message);
  // The refused profile was given an id of its own: its next search signs in.
  EXPECT_NE(second.id(), first.id());
  EXPECT_TRUE(lintrel::isSignInName(second.id()));
  second.aborts.clear();
  second.find(lintrel::S_multiDeathMatch, "casual");
  ASSERT_TRUE(pump({&second}, [&] { return second.match().connected() || !second.aborts.empty(); }));
  EXPECT_TRUE(second.aborts.empty());
}

// Whatever a profile's name, and whatever its stored player id, it signs in under an id the server
// takes, and its card carries the name as the player typed it.
TEST_F(MatchServiceTest, EveryProfileSignsInWithItsNameAsTypedOnTheCard) {
  const std::string zoe = "Zo\xC3\xAB", dimitra = "\xCE\x94\xCE\xB7\xCE\xBC\xCE\xAE\xCF\x84\xCF\x81\xCE\xB1";
  MatchDevice owner(zoe, address()), guest(dimitra, address());
  // An id stored by an earlier version: too long for the server.
  auto profile = guest.device.lib().getCurrentProfile();
  profile->multiplayerId = std::string(26, 'x');
  guest.device.lib().saveProfile(*profile);
  meet(owner, guest, lintrel::S_multiBestFive, "casual");
  EXPECT_TRUE(owner.aborts.empty() && guest.aborts.empty());
  for (auto* d : {&owner, &guest}) {
    EXPECT_TRUE(lintrel::isSignInName(d->id())) << d->id();
    EXPECT_EQ(d->match().matchRecord().multiplayerUserId, d->id());
  }
  EXPECT_EQ(owner.match().matchRecord().opponents[0].name, dimitra);
  EXPECT_EQ(guest.match().matchRecord().opponents[0].name, zoe);
  EXPECT_EQ(owner.match().matchRecord().opponents[0].multiplayerUserId, guest.id());
}

// The install keeps its token before its first sign-in goes out: a game that never hears the
// answer (killed, suspended, the connection lost) signs in again at its next start.
TEST_F(MatchServiceTest, ASignInWhoseAnswerNeverArrivedSignsInAgain) {
  // A pool no other test of the suite searches: a seat an earlier test left in its reconnection
  // window would otherwise take the first search.
  MatchDevice killed("Kay", address());
  killed.find(lintrel::S_multiBestThree, "casual");
  const auto token = eng::Credentials(*killed.device.app).get(lintrel::kMatchTokenName);
  ASSERT_TRUE(token.has_value()) << "kept before the request was sent";
  const std::string id = killed.id();
  // The server has bound the name to the token, but the game never takes the answer.
  auto [host, port] = std::pair{std::string("127.0.0.1"), std::stoi(address().substr(address().find(':') + 1))};
  httplib::Client http(host, port);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  bool bound = false;
  while (!bound && std::chrono::steady_clock::now() < deadline) {
    auto answer = http.Post("/lintrel/online", {{"Authorization", "Bearer " + *token}},
                            json{{"userName", id}}.dump(), "application/json");
    bound = answer && answer->status == 200;
    if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(bound);

  // The next start of the same install: its profile and its credentials as they were kept.
  MatchDevice next("Kay", address());
  auto profile = next.device.lib().getCurrentProfile();
  profile->multiplayerId = id;
  next.device.lib().saveProfile(*profile);
  ASSERT_TRUE(eng::Credentials(*next.device.app).set(lintrel::kMatchTokenName, *token));
  MatchDevice other("Ola", address());
  other.find(lintrel::S_multiBestThree, "casual");
  ASSERT_TRUE(pump({&other}, [&] { return !other.queuedRoom.empty(); }));
  next.find(lintrel::S_multiBestThree, "casual");
  ASSERT_TRUE(pump({&next, &other}, [&] { return next.foundCount == 1 || !next.aborts.empty(); }));
  EXPECT_TRUE(next.aborts.empty());
  EXPECT_EQ(next.id(), id) << "the same player id";
}

TEST(MatchServiceFees, AMatchPaysBackOnlyTheFeeItTook) {
  MatchDevice d("Fee", "");
  EXPECT_EQ(d.match().refundableFee(), 0);
  d.match().payMatchFee(100, "Best of 5 Buy In Game");
  EXPECT_EQ(d.match().refundableFee(), 100);
  d.find(lintrel::S_multiBestFive, "casual");  // a new match record took nothing yet
  EXPECT_EQ(d.match().refundableFee(), 0);
}

// The fee Join Game takes goes to disk with what pays it back: whatever happens after, and wherever
// the run ends, it is paid back once or kept by a match that started, never both, never lost.
TEST(MatchServiceFees, AFeeTakenAtJoinGameIsPaidBackOnceUnlessItsMatchStarted) {
  struct Case {
    const char* what;
    std::function<void(Multiplayer2&)> after;  // what the run does after Join Game, before it ends
    bool started;
  };
  const Case cases[] = {
      {"the run ends while it waits for the start", [](Multiplayer2&) {}, false},
      {"the opponent leaves before the start", [](Multiplayer2& m) { EXPECT_TRUE(m.refundMatchFee()); }, false},
      {"a new search replaces the match", [](Multiplayer2& m) { m.findMatch(lintrel::S_multiBestFive, "casual", false,
                                                                            nullptr, nullptr, nullptr); },
       false},
      {"the match starts", [](Multiplayer2& m) { m.storeProgress(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchDevice d("Fee", "");
    lintrel::GlobalsRecord g = d.device.lib().globals();
    g.rewardPointBalance = 1000;
    d.device.lib().saveGlobals(g);
    auto& m = d.match();
    m.findMatch(lintrel::S_multiRankedBuyIn, "ranked", false, nullptr, nullptr, nullptr);
    testing_support::fillRoom(m, {.eloRating = 1100});
    m.payMatchFee(500, "Ranked Buy In Game");
    EXPECT_EQ(d.device.lib().globals().rewardPointBalance, 500);
    c.after(m);
    // Each start-up after the run, as the next run's does.
    for (int start = 0; start < 2; ++start) d.device.lib().refundUnstartedMatchFee();

    const json stored = testing_support::storedGlobals(d.device.lib());
    std::vector<std::string> statement;
    for (const auto& line : stored["transactions"]) statement.push_back(line["productName"]);
    if (c.started) {
      EXPECT_EQ(stored["rewardPointBalance"], 500) << "the started match keeps its fee";
      EXPECT_EQ(statement, std::vector<std::string>{"Ranked Buy In Game"});
      EXPECT_TRUE(lintrel::isTrue(stored, "multiplayerInProgress"));
    } else {
      EXPECT_EQ(stored["rewardPointBalance"], 1000);
      EXPECT_EQ(statement, (std::vector<std::string>{"Ranked Buy In Game", "Buy In refund for abandoned ranked match."}));
    }
    EXPECT_FALSE(stored.contains("matchFeeToRefund"));
  }
}

TEST(MatchServiceTurnGoals, EachGameTypeSetsItsGoalAndADeathMatchNone) {
  MatchDevice d("Tom", "");
  auto& m = d.match();
  m.findMatch(lintrel::S_multiBestThree, "casual", false, nullptr, nullptr, nullptr);
  EXPECT_EQ(m.turnsToWin(), 2);
  EXPECT_EQ(m.maxTurns(), 3);
  EXPECT_EQ(m.numberOfOpponents(), 1);
  m.chooseRankedBuyIn(5, 1000);
  m.findMatch(lintrel::S_multiRankedBuyIn, "ranked", false, nullptr, nullptr, nullptr);
  EXPECT_EQ(m.turnsToWin(), 3);
  EXPECT_EQ(m.maxTurns(), 5);
  EXPECT_EQ(m.matchRecord().rankedBuyInRP, 1000);
  // A match played into its first turn.
  testing_support::fillRoom(m);
  testing_support::opponentStarts(m, 7);
  ASSERT_EQ(m.turnNumber(), 1);
  m.findMatch(lintrel::S_multiDeathMatch, "ranked", false, nullptr, nullptr, nullptr);
  EXPECT_FALSE(m.turnsToWin() || m.maxTurns() || m.numberOfOpponents());
  EXPECT_EQ(m.turnNumber(), 0);
  EXPECT_TRUE(m.matchRecord().opponents.empty());
}

TEST_F(MatchServiceTest, AStartWithoutASeedIsRefusedAndTheOwnersOwnStartPlays) {
  // A pool of its own: rooms other tests leave behind wait out their reconnection window.
  MatchDevice owner("Kim", address()), guest("Lee", address());
  meet(owner, guest, lintrel::S_multiBestFive, "ranked");
  int starts = 0;
  guest.match().setOnStartGame(eng::kAppOwner, [&](const lintrel::MatchStart&) { ++starts; });
  auto room = owner.match().roomConnection();
  ASSERT_TRUE(room);
  // Starts without a seed, as the first match module sends them and the server relays them.
  const json unsound[] = {json{{"command", "startgame"}}, json{{"command", "startgame"}, {"events", {{"40", "meteors"}}}}};
  for (const json& payload : unsound) owner.match().client().send(*room, "peer", json{{"payload", payload}}.dump());
  // The room keeps the order: once the owner's own start is in, every refused one came before it.
  owner.match().startGame();
  ASSERT_TRUE(pump({&owner, &guest}, [&] { return guest.match().inProgress(); }));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(guest.match().turnNumber(), 1);
  const auto& lines = guest.device.app->log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("match start dropped") != std::string::npos; }),
            2);
  ASSERT_TRUE(guest.match().matchStart() && owner.match().matchStart());
  EXPECT_EQ(guest.match().matchStart()->seed, owner.match().matchStart()->seed);
  EXPECT_EQ(guest.match().matchStart()->events, owner.match().matchStart()->events);
}

}  // namespace
