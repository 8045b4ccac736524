#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace eng {

class App;
class MatchTransport;

using MatchRoomId = std::uint64_t;

// What a room tells the game. Every handler runs on the frame thread, at a frame step.
struct MatchRoomHandlers {
  // The seat was taken and the room's socket has joined: the server's id of the room.
  std::function<void(const std::string& roomId)> joined;
  // No seat: the server's HTTP status and answer (status 0 when the server could not be reached).
  std::function<void(int status, const std::string& body)> refused;
  // A message of the room: its type and its payload, decoded once (decodeMatchPayload).
  std::function<void(const std::string& type, const nlohmann::json& payload)> message;
  // The connection was lost; the client is bringing it back within the room's window.
  std::function<void()> dropped;
  std::function<void()> rejoined;
  // The room is over for this device: a consented leave (4000), the room gone, or the connection
  // lost for longer than the window (4003).
  std::function<void(int closeCode)> closed;
};

// The longest message or answer the client reads from the match service; the service's own limits
// on a payload and a chat line are a few KiB, so anything near this is not from a sound peer.
inline constexpr std::size_t kMaxMatchMessageBytes = 16 * 1024;

// A room message's msgpack payload as a value (an empty payload is null), read as the JSON text of
// it reads: bytes of text that are not UTF-8 are replaced, numbers that are not finite are null.
// Nothing when it is longer than kMaxMatchMessageBytes, nests too deep or does not decode.
std::optional<nlohmann::json> decodeMatchPayload(const std::string& msgpack);
// The same value as JSON text.
std::optional<std::string> matchPayloadAsJsonText(const std::string& msgpack);

struct MatchHttpAnswer {
  int status = 0;  // 0: the server could not be reached
  std::string body;
};

// The client of the game's match server: HTTP requests and room sockets run off the frame thread
// and hand every answer back on it through app.post. The server's address is the setting
// "matchServer" (host:port); without it nothing is sent and every request is answered at once as
// unreachable. The log names the setting, the address tried and the settings file when the setting
// is missing or the server cannot be reached. After shutdown, or once this object is gone, no
// handler runs again.
class MatchClient {
 public:
  explicit MatchClient(App& app);
  ~MatchClient();
  MatchClient(const MatchClient&) = delete;
  MatchClient& operator=(const MatchClient&) = delete;

  static constexpr const char* kServerSetting = "matchServer";

  bool configured() const { return !host_.empty(); }
  // Points the client at a server (tests and tools; the game reads the setting).
  void setServer(const std::string& host, const std::string& port);

  // POST of a JSON body to one of the server's routes, with the player's token when given.
  void post(const std::string& path, const std::string& json, const std::string& token,
            std::function<void(const MatchHttpAnswer&)> done);

  // Takes a seat (method joinOrCreate, create, join or joinById; target the room type or id) and
  // joins the room's socket.
  MatchRoomId join(const std::string& method, const std::string& target, const std::string& optionsJson,
                   const std::string& token, MatchRoomHandlers handlers);
  // A room message; messages given while the connection is coming back go out once it is back.
  void send(MatchRoomId room, const std::string& type, const std::string& json);
  // A consented leave: the room answers with closed(4000).
  void leave(MatchRoomId room);
  // Cuts the room's connection as a lost network would (tests of the reconnection window).
  void breakConnection(MatchRoomId room);

  // Waits on the calling (frame) thread, at most `limit`, until every room has closed and every
  // request has had its answer, handling the answers as they come. For the app's exit, so that a
  // consented leave reaches the server before the process ends. True when nothing is left pending.
  bool settle(std::chrono::milliseconds limit);

  void shutdown();

 private:
  void deliver(std::function<void()> fn);
  MatchTransport& transport();
  // Once per client: why nothing is sent.
  void reportUnconfigured();
  // Once per run of answers that could not reach the server; an answer that did ends the run.
  void heardFromServer(bool reached);

  App& app_;
  std::string host_;
  std::string port_;
  std::unique_ptr<MatchTransport> transport_;
  std::map<MatchRoomId, MatchRoomHandlers> rooms_;
  std::map<std::uint64_t, std::function<void(const MatchHttpAnswer&)>> httpWaiting_;
  MatchRoomId nextRoom_ = 1;  // rooms and requests share the numbering
  bool stopped_ = false;
  std::string unconfiguredWhy_;
  bool reportedUnconfigured_ = false;
  bool reportedUnreachable_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
