#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/match_client.hpp"
#include "engine/system/bounded_json.hpp"

namespace {

std::string nestedArrays(int depth) {  // msgpack: [[[...null...]]]
  return std::string(depth, '\x91') + '\xc0';
}

std::string packed(const nlohmann::json& value) {
  auto bytes = nlohmann::json::to_msgpack(value);
  return std::string(bytes.begin(), bytes.end());
}

TEST(MatchPayload, PayloadsWithinTheLimitsDecodeAndTheRestAreDropped) {
  EXPECT_EQ(eng::matchPayloadAsJsonText(packed({{"turn", 3}, {"board", {1, 2}}})), R"({"board":[1,2],"turn":3})");
  EXPECT_EQ(eng::matchPayloadAsJsonText(""), "null");
  EXPECT_TRUE(eng::matchPayloadAsJsonText(nestedArrays(eng::kMaxJsonDepth)));

  const std::string tooLong = packed(std::string(eng::kMaxMatchMessageBytes, 'x'));
  struct Case {
    const char* what;
    std::string bytes;
  } dropped[] = {
      {"one level too deep", nestedArrays(eng::kMaxJsonDepth + 1)},
      {"a hundred thousand levels deep", nestedArrays(100000)},
      {"longer than a message may be", tooLong},
      {"an array cut short", std::string("\xdc\xff\xff\x01", 4)},
      {"bytes after the value", std::string("\x01\x02", 2)},
  };
  for (const Case& c : dropped) EXPECT_FALSE(eng::matchPayloadAsJsonText(c.bytes)) << c.what;
}

TEST(MatchPayload, ChatLinesAreReadWithTheSameLimits) {
  EXPECT_TRUE(eng::parseBoundedJson(R"({"sender":"a","scores":[1,2]})", eng::kMaxMatchMessageBytes));
  EXPECT_FALSE(eng::parseBoundedJson(std::string(100000, '[') + std::string(100000, ']'), eng::kMaxMatchMessageBytes));
  EXPECT_FALSE(eng::parseBoundedJson('"' + std::string(eng::kMaxMatchMessageBytes, 'x') + '"', eng::kMaxMatchMessageBytes));
}

}  // namespace
