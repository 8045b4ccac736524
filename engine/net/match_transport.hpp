#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// What happened to a room on the network thread.
struct MatchRoomEvent {
  enum Kind { Joined, Refused, Message, Dropped, Rejoined, Closed } kind = Closed;
  int status = 0;        // Refused: HTTP status (0: unreachable); Closed: close code
  std::string text;      // Joined: room id; Refused: answer body; Message: type
  std::string payload;   // Message: msgpack bytes
};

// The network thread of the match client: one io context on its own thread running every HTTP
// request and room socket. Its callbacks run on that thread; after the destructor returns they
// never run again.
class MatchTransport {
 public:
  using HttpDone = std::function<void(std::uint64_t id, int status, std::string body)>;
  using RoomEvent = std::function<void(std::uint64_t room, MatchRoomEvent event)>;

  MatchTransport(std::string host, std::string port, HttpDone httpDone, RoomEvent roomEvent);
  ~MatchTransport();

  void post(std::uint64_t id, std::string path, std::string body, std::string token);
  void join(std::uint64_t room, std::string path, std::string body, std::string token);
  void send(std::uint64_t room, std::string frame);
  void leave(std::uint64_t room);
  void breakConnection(std::uint64_t room);

  // How long a lost room connection is tried again (the server's window).
  static constexpr int kReconnectWindowMs = 20000;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
