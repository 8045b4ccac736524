#include <gtest/gtest.h>

#include "engine/net/match_wire.hpp"

namespace {

using namespace eng::matchwire;

TEST(MatchWire, ReadsTheServersFramesAndRefusesCutOnes) {
  // Join: token "tok", serializer "none", an empty state and no sections.
  std::string join = std::string("\x0a\x03tok\x04none\x00", 11);
  Frame f = parse(join);
  ASSERT_TRUE(f.valid);
  EXPECT_EQ(f.code, kJoinRoom);
  EXPECT_EQ(f.reconnectionToken, "tok");

  // Room data: type "peer" then a msgpack map {"a":1}.
  std::string data = std::string("\x0d\xa4peer\x81\xa1\x61\x01", 10);
  f = parse(data);
  ASSERT_TRUE(f.valid);
  EXPECT_EQ(f.type, "peer");
  EXPECT_EQ(f.payload, std::string("\x81\xa1\x61\x01", 4));

  // A numeric type and a 16-bit little-endian error code.
  f = parse(std::string("\x0d\x07\xc0", 3));
  EXPECT_EQ(f.type, "7");
  f = parse(std::string("\x0b\xcd\x0d\x02\xa3" "bad", 8));
  ASSERT_TRUE(f.valid);
  EXPECT_EQ(f.errorCode, 525);
  EXPECT_EQ(f.errorMessage, "bad");

  EXPECT_FALSE(parse(std::string("\x0a\x09tok", 5)).valid);
  EXPECT_FALSE(parse(std::string("\x0d\xa9pe", 4)).valid);
  EXPECT_FALSE(parse("").valid);
  EXPECT_FALSE(parse("\x63").valid);
}

TEST(MatchWire, WritesRoomDataWithItsTypeAhead) {
  EXPECT_EQ(roomData("chat", "\x80"), std::string("\x0d\xa4" "chat\x80", 7));
  std::string longType(40, 't');
  std::string frame = roomData(longType, "");
  EXPECT_EQ(static_cast<unsigned char>(frame[1]), 0xd9);
  EXPECT_EQ(static_cast<unsigned char>(frame[2]), 40);
  EXPECT_EQ(single(kLeaveRoom), "\x0c");
}

}  // namespace
