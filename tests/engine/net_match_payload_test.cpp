/*
 * Feeds msgpack payloads and JSON chat lines to the match client's decoders, both well-formed ones
 * and ones that break a limit on depth, length or shape. Refused input must come back as no value.
 * What is accepted is compared with a reference made by nlohmann's own msgpack reader, written out
 * as text and parsed again, so the direct decoding has to agree with the path through text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/match_client.hpp"
#include "engine/system/bounded_json.hpp"

namespace {

// Depth counts the arrays alone: a depth of 2 gives [[null]].
std::string nestedArrays(int depth) {  // msgpack: [[[...null...]]]
  return std::string(depth, '\x91') + '\xc0';
}

std::string packed(const nlohmann::json& value) {
  auto bytes = nlohmann::json::to_msgpack(value);
  return std::string(bytes.begin(), bytes.end());
}

TEST(MatchPayload, PayloadsWithinTheLimitsDecodeAndTheRestAreDropped) {
  // The keys come out as board, turn because nlohmann's default object sorts them, whatever order
  // they were given in.
  EXPECT_EQ(eng::matchPayloadAsJsonText(packed({{"turn", 3}, {"board", {1, 2}}})), R"({"board":[1,2],"turn":3})");
  EXPECT_EQ(eng::matchPayloadAsJsonText(""), "null");
  // The depth limit is inclusive: exactly kMaxJsonDepth arrays pass, and one more is dropped
  // below.
  EXPECT_TRUE(eng::matchPayloadAsJsonText(nestedArrays(eng::kMaxJsonDepth)));

  // The text alone fills the limit, and the length prefix msgpack puts before it takes the payload
  // over.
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
  // The two quotes count as well, so this line is two bytes over the limit.
  EXPECT_FALSE(eng::parseBoundedJson('"' + std::string(eng::kMaxMatchMessageBytes, 'x') + '"', eng::kMaxMatchMessageBytes));
}

TEST(MatchPayload, APayloadDecodesOnceToTheValueItsJsonTextReadsAs) {
  // Raw msgpack a peer could send: text that is not UTF-8 (in a value and in a key), numbers that
  // are not finite, a small whole number packed as a signed one, raw bytes, a float.
  const std::string cases[] = {
      std::string("\x81\xa3" "cmd" "\xa4" "ab\xff" "c", 10),
      std::string("\x81\xa2\xc3\x28\x01", 5),
      std::string("\x92\xcb\x7f\xf8\x00\x00\x00\x00\x00\x00\xcb\x7f\xf0\x00\x00\x00\x00\x00\x00", 19),
      std::string("\x92\xd0\x05\xd0\xfb", 5),
      std::string("\xc4\x03\x01\x02\x03", 5),
      std::string("\xcb\x40\x09\x21\xfb\x54\x44\x2d\x18", 9),
  };
  // The payloads carry explicit lengths because some contain zero bytes, where a plain C string
  // would end.
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    auto value = eng::decodeMatchPayload(bytes);
    ASSERT_TRUE(value);
    const auto raw = nlohmann::json::from_msgpack(bytes);
    // By default dump throws on text that is not UTF-8; with replace it writes a replacement
    // character. Numbers that are not finite are dumped as null, so the reference holds null there
    // too.
    const auto asText = nlohmann::json::parse(raw.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    EXPECT_EQ(*value, asText);
    EXPECT_EQ(value->dump(), asText.dump());
    // The comparison above takes a signed 5 and an unsigned 5 as equal, so the type is compared as
    // well. This covers the outermost value only, not elements inside an array.
    EXPECT_EQ(value->type(), asText.type());
  }
  EXPECT_TRUE(eng::decodeMatchPayload("")->is_null());
  EXPECT_FALSE(eng::decodeMatchPayload(nestedArrays(eng::kMaxJsonDepth + 1)));
}

}  // namespace
