// The first match module, which no screen loads any more, still meets an opponent through the real
// match server and speaks its plain peer texts and record chat.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/libraries/first_match_module/multiplayer.hpp"
#include "game/libraries/test_device.hpp"
#include "game/libraries/match_service/shared_match_server.hpp"
#include "support/wait_for.hpp"

namespace {

using lintrel::Multiplayer;
using nlohmann::json;

// A device with one profile and the first match module, pointed at the server.
struct FirstModuleDevice {
  gametest::TestDevice device;
  std::unique_ptr<Multiplayer> match;
  bool connected = false, failed = false;
  std::string joinedRoom;
  std::string opponentName;
  bool handshook = false;
  std::vector<std::string> heard;
  std::vector<json> records;

  FirstModuleDevice(const std::string& name, const std::string& serverAddress) {
    std::ofstream(device.temp.dir / "settings.json") << json{{"matchServer", serverAddress}}.dump();
    device.lib().newProfile(name, "", lintrel::BadgeItem{});
    device.lib().setCurrentProfile(name);
    match = std::make_unique<Multiplayer>(*device.app);
    match->init([this] { connected = true; }, [this] { failed = true; },
                [this](const std::string& text) { heard.push_back(text); });
    match->setEndGameListener([this](const json& record) { records.push_back(record); });
  }
  ~FirstModuleDevice() { match->disconnect(); }
  // Into the casual Death Match pool, as the module's callers choose it.
  void join() {
    Multiplayer::Bracket pool = Multiplayer::casualBracket();
    pool.playerGroup = pool.deathMatchGroup;
    match->joinRoom(pool, [this](const std::string&, const std::string& room) { joinedRoom = room; });
  }
  void handshake() {
    match->handshake([this](const std::string&, const std::string& name, const std::string&) {
      opponentName = name;
      handshook = true;
    });
  }
  bool heardText(const std::string& text) const { return std::find(heard.begin(), heard.end(), text) != heard.end(); }
};

bool pump(std::initializer_list<FirstModuleDevice*> devices, const std::function<bool()>& done) {
  return testing_support::waitFor(
      devices, [](FirstModuleDevice& d) { d.device.app->step(); }, done, std::chrono::seconds(15));
}

class FirstMatchModuleTest : public matchtest::SharedMatchServerTest {};

TEST_F(FirstMatchModuleTest, TwoDevicesMeetStartAndSwapScoresAndRecords) {
  FirstModuleDevice first("Ivy", server_->address()), second("Jon", server_->address());
  ASSERT_TRUE(pump({&first, &second}, [&] { return (first.connected || first.failed) && (second.connected || second.failed); }));
  ASSERT_TRUE(first.connected && second.connected) << "the server signs both in";

  first.join();
  ASSERT_TRUE(pump({&first}, [&] { return !first.joinedRoom.empty(); }));
  second.join();
  ASSERT_TRUE(pump({&first, &second}, [&] { return !second.joinedRoom.empty(); }));
  EXPECT_EQ(first.joinedRoom, second.joinedRoom) << "one pool, one room";

  first.handshake();
  second.handshake();
  ASSERT_TRUE(pump({&first, &second}, [&] { return first.handshook && second.handshook; }));
  EXPECT_EQ(first.opponentName, "Jon");
  EXPECT_EQ(second.opponentName, "Ivy");
  EXPECT_TRUE(first.match->roomOwner);
  EXPECT_FALSE(second.match->roomOwner);

  // The owner starts; both hear "startgame" (the owner at once, the other through the room).
  first.match->playerReady();
  second.match->playerReady();
  ASSERT_TRUE(pump({&first, &second}, [&] { return second.heardText("startgame"); }));
  EXPECT_TRUE(first.heardText("startgame"));

  second.match->notifyOpponent("updatescore|1,250");
  ASSERT_TRUE(pump({&first, &second}, [&] { return first.heardText("updatescore|1,250"); }));

  // A record goes as chat to the other device only.
  first.match->sendGameChat(json{{"preliminaryScore", 900}, {"bonusDropScore", 40}}.dump());
  ASSERT_TRUE(pump({&first, &second}, [&] { return !second.records.empty(); }));
  EXPECT_EQ(second.records[0]["preliminaryScore"], 900);
  EXPECT_EQ(second.records[0]["bonusDropScore"], 40);
  EXPECT_TRUE(first.records.empty());
}

}  // namespace
