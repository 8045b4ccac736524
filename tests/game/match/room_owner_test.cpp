// Who owns a room the pool's search gave, and the hand-shake that follows, whatever the order in
// which the room's messages reach a device: the creator slower than its joiner (its own first
// reading, the joiner's ready and acceptance and the full room in any order) is still prompted, and
// its joiner's acceptance is kept; so is the joiner prompted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "support/headless_device.hpp"

namespace {

using lintrel::Multiplayer2;
using nlohmann::json;

constexpr const char* kOther = "other-player";

// A device whose pool search has just been seated: the seat does not say whether the search made the
// room, so the device starts as not owning it. No server is set, so nothing leaves the device.
struct SeatedDevice : testing_support::HeadlessDevice {
  int found = 0;
  SeatedDevice() {
    lib().newProfile("Seated", "", {}, true);
    service().findMatch(
        lintrel::S_multiDeathMatch, "casual", false, nullptr, [this](const lintrel::MatchRecord&) { ++found; }, [](int, int) {});
    app().step();  // the sign-in's failure, at once without a server
  }
  Multiplayer2& service() { return app().module<Multiplayer2>(); }
  std::string id() { return service().matchRecord().multiplayerUserId; }
  json card(const std::string& name) {
    return {{"name", name}, {"level", 3}, {"eloRating", 1000}, {"badge", "assets/badges/baseball_badge.png"},
            {"badgeSmall", "assets/badges/baseball_badge_small.png"}};
  }
  json reading(const std::string& owner, bool full) {
    json members = json::array({{{"userId", owner}, {"card", card(owner)}}});
    const std::string joiner = owner == id() ? kOther : id();
    if (full) members.push_back({{"userId", joiner}, {"card", card(joiner)}});
    return {{"roomId", "r1"}, {"ownerId", owner}, {"members", members}};
  }
  void arrive(const std::string& what, const std::string& owner) {
    if (what == "first reading") service().receiveRoomMessage("room", reading(owner, false));
    if (what == "full room") service().receiveRoomMessage("room", reading(owner, true));
    const std::string sender = owner == id() ? kOther : owner;
    if (what == "ready")
      service().receiveRoomMessage("peer", {{"sender", sender}, {"payload", {{"command", Multiplayer2::S_okMessage}}}});
    if (what == "accepted")  // the joiner's Join Game
      service().receiveRoomMessage("peer",
                                   {{"sender", sender}, {"payload", {{"command", Multiplayer2::S_acceptMessage}}}});
  }
  bool opponentAccepted() {
    const auto& opponents = service().matchRecord().opponents;
    return !opponents.empty() && opponents.front().accepted;
  }
};

TEST(RoomOwnerTest, TheCreatorIsPromptedWhateverTheOrderItsRoomsMessagesCome) {
  const std::vector<std::vector<std::string>> orders{
      {"first reading", "full room", "ready"},
      {"first reading", "ready", "full room"},  // the joiner's ready 5 ms after the room filled
      {"ready", "full room"},                   // the creator's process held until both had come
      {"full room", "ready"},
      // The joiner answered its prompt while the creator was held: its acceptance too overtook the room.
      {"ready", "accepted", "full room"},
      {"first reading", "ready", "accepted", "full room"},
      {"full room", "ready", "accepted"},
  };
  for (const auto& order : orders) {
    std::string trace;
    for (const auto& step : order) trace += step + ", ";
    SCOPED_TRACE(trace);
    SeatedDevice creator;
    for (const auto& step : order) creator.arrive(step, creator.id());
    EXPECT_TRUE(creator.service().matchRecord().ownsRoom()) << "the room says who made it";
    EXPECT_TRUE(creator.service().matchFound());
    EXPECT_EQ(creator.found, 1);
    const bool answered = std::find(order.begin(), order.end(), "accepted") != order.end();
    EXPECT_EQ(creator.opponentAccepted(), answered) << "the creator's Join Game starts the match at once";
  }
}

TEST(RoomOwnerTest, TheJoinerIsPromptedOnTheFullRoomAndNeverOwnsIt) {
  for (bool readyFirst : {false, true}) {
    SCOPED_TRACE(readyFirst ? "the owner's ready first" : "the full room first");
    SeatedDevice joiner;
    if (readyFirst) joiner.arrive("ready", kOther);
    joiner.arrive("full room", kOther);
    joiner.arrive("ready", kOther);
    EXPECT_FALSE(joiner.service().matchRecord().ownsRoom());
    EXPECT_EQ(joiner.found, 1);
  }
}

}  // namespace
