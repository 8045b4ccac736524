#pragma once
// The steps of the match transport that speak HTTP and WebSocket. Beast's templates, the costliest
// code of the build, are compiled only in match_http_post.cpp and match_room_socket.cpp, which
// rarely change; the transport's own rules (match_transport.cpp) see only these declarations.
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace eng::matchio {

// How long a connection, and a whole HTTP exchange, may take.
inline constexpr auto kRequestTimeout = std::chrono::seconds(8);

struct HttpResult {
  int status = 0;  // 0: the server could not be reached or its answer could not be read
  std::string body;
};

// One JSON POST to the server, with the player's token when given; bounded by a timeout.
boost::asio::awaitable<HttpResult> httpPost(const std::string& host, const std::string& port,
                                            const std::string& path, const std::string& body,
                                            const std::string& token);

// What a read of a room's socket gave.
struct SocketRead {
  bool ok = false;
  int closeCode = 0;  // not ok: the close code the server sent, 0 when the connection was lost
  std::string bytes;  // ok: one whole message
};

// One WebSocket connection to a room. Runs on the transport's io thread only.
class RoomSocket {
 public:
  RoomSocket();
  ~RoomSocket();
  RoomSocket(const RoomSocket&) = delete;
  RoomSocket& operator=(const RoomSocket&) = delete;

  // Resolves, connects (bounded by a timeout) and shakes hands; false when any step failed.
  boost::asio::awaitable<bool> open(std::string host, std::string port, std::string target);
  boost::asio::awaitable<SocketRead> read();
  // Writes one binary message, which must stay alive until done(ok) runs.
  void write(const std::string& message, std::function<void(bool ok)> done);
  // Closes the TCP socket under the WebSocket (a leave before the room was joined).
  void close();
  // Shuts the TCP socket down both ways and closes it, as a lost network would.
  void cut();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::matchio
