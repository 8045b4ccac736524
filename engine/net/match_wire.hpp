#pragma once
#include <cstdint>
#include <string>

namespace eng::matchwire {

// The frames of the match server's room socket. Byte 0 is the code; the header fields that follow
// use the server's own compact codec (msgpack-like prefixes, little-endian numbers); the payload of
// a room message is standard msgpack.
enum Code : std::uint8_t {
  kJoinRoom = 10,
  kError = 11,
  kLeaveRoom = 12,
  kRoomData = 13,
  kPing = 18,
};

struct Frame {
  bool valid = false;
  std::uint8_t code = 0;
  std::string type;               // room data: the message type
  std::string payload;            // room data: the msgpack bytes after the type
  std::string reconnectionToken;  // join: the token that brings the seat back after a drop
  long long errorCode = 0;        // error
  std::string errorMessage;       // error
};

// Reads one frame; a frame cut short or of an unknown shape comes back not valid.
Frame parse(const std::string& bytes);

// A room message to the server: [13][type][msgpack payload].
std::string roomData(const std::string& type, const std::string& msgpackPayload);
// The one-byte frames: the join acknowledgement, a leave, a ping echo.
std::string single(Code code);

}  // namespace eng::matchwire
