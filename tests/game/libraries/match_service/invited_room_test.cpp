// The answer of an invite-code lookup, read once where it arrives: only an answer naming a room is
// a room, and a room whose kind of match is missing or of the wrong kind reads as none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/libraries/match_service/invited_room.hpp"

namespace {

using nlohmann::json;

TEST(InvitedRoom, OnlyAnAnswerNamingARoomIsARoom) {
  struct Case {
    const char* what;
    json answer;
    bool room;
    const char* gameType;
  };
  const Case cases[] = {
      {"a room with its kind", {{"roomId", "r1"}, {"properties", {{"gameType", "multideathmatch"}, {"matchType", "casual"}}}}, true, "multideathmatch"},
      {"a room without properties", {{"roomId", "r1"}}, true, ""},
      {"properties that are no object", {{"roomId", "r1"}, {"properties", 5}}, true, ""},
      {"a game type that is no text", {{"roomId", "r1"}, {"properties", {{"gameType", 3}}}}, true, ""},
      {"an empty room id", {{"roomId", ""}}, false, ""},
      {"a room id that is no text", {{"roomId", 12}}, false, ""},
      {"no object", json::array({"r1"}), false, ""},
      {"nothing", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto room = lintrel::InvitedRoom::fromAnswer(c.answer);
    ASSERT_EQ(room.has_value(), c.room);
    if (!room) continue;
    EXPECT_EQ(room->roomId, "r1");
    EXPECT_EQ(room->gameType, c.gameType);
  }
}

}  // namespace
