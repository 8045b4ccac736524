#include "engine/net/match_transport.hpp"

// g++ 12 in C++20 needs <utility> ahead of asio.
#include <utility>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/match_client.hpp"
#include "engine/net/match_wire.hpp"
#include "engine/system/bounded_json.hpp"

namespace eng {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

constexpr auto kRequestTimeout = std::chrono::seconds(8);
constexpr auto kRetryPause = std::chrono::milliseconds(250);

struct HttpResult {
  int status = 0;
  std::string body;
};

awaitable<HttpResult> httpPost(const std::string& host, const std::string& port, const std::string& path,
                               const std::string& body, const std::string& token) {
  auto executor = co_await asio::this_coro::executor;
  tcp::resolver resolver(executor);
  beast::error_code resolveError;
  auto endpoints = co_await resolver.async_resolve(host, port, asio::redirect_error(use_awaitable, resolveError));
  if (resolveError) co_return HttpResult{};
  beast::tcp_stream stream(executor);
  stream.expires_after(kRequestTimeout);
  beast::error_code connectError;
  co_await stream.async_connect(endpoints, asio::redirect_error(use_awaitable, connectError));
  if (connectError) co_return HttpResult{};

  http::request<http::string_body> request{http::verb::post, path, 11};
  request.set(http::field::host, host + ":" + port);
  request.set(http::field::content_type, "application/json");
  request.set(http::field::accept, "application/json");
  if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
  request.body() = body;
  request.prepare_payload();
  beast::error_code writeError;
  co_await http::async_write(stream, request, asio::redirect_error(use_awaitable, writeError));
  if (writeError) co_return HttpResult{};

  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  beast::error_code readError;
  co_await http::async_read(stream, buffer, response, asio::redirect_error(use_awaitable, readError));
  if (readError) co_return HttpResult{};
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  co_return HttpResult{static_cast<int>(response.result_int()), std::move(response.body())};
}

// One room: its seat, its socket, and the messages waiting to go out.
struct Room {
  std::uint64_t id = 0;
  std::string path, body, token;
  std::unique_ptr<websocket::stream<beast::tcp_stream>> ws;
  std::string wsHost, wsPort, wsTarget, reconnectionToken;
  std::deque<std::string> outbox;
  bool joined = false;   // the socket is joined now
  bool everJoined = false;
  int joins = 0;
  bool writing = false;
  bool leaving = false;
};

}  // namespace

struct MatchTransport::Impl {
  std::string host, port;
  HttpDone httpDone;
  RoomEvent roomEvent;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
  std::map<std::uint64_t, std::shared_ptr<Room>> rooms;  // io thread only
  std::thread thread;

  void emit(const Room& room, MatchRoomEvent event) { roomEvent(room.id, std::move(event)); }

  void flush(const std::shared_ptr<Room>& room) {
    if (room->writing || !room->joined || room->outbox.empty() || !room->ws) return;
    room->writing = true;
    room->ws->binary(true);
    room->ws->async_write(asio::buffer(room->outbox.front()), [this, room](beast::error_code error, std::size_t) {
      room->writing = false;
      if (error) return;  // the read side sees the loss and brings the socket back
      room->outbox.pop_front();
      flush(room);
    });
  }

  void sendNow(const std::shared_ptr<Room>& room, std::string frame) {
    // Ahead of the queue, but behind a frame being written.
    auto at = room->writing && !room->outbox.empty() ? room->outbox.begin() + 1 : room->outbox.begin();
    room->outbox.insert(at, std::move(frame));
    flush(room);
  }

  // Opens the room's socket (or opens it again after a drop) and reads until it closes. Returns
  // the close code, or 0 when the connection was lost.
  awaitable<int> runSocket(std::shared_ptr<Room> room, std::string target) {
    auto executor = co_await asio::this_coro::executor;
    tcp::resolver resolver(executor);
    beast::error_code resolveError;
    auto endpoints = co_await resolver.async_resolve(room->wsHost, room->wsPort, asio::redirect_error(use_awaitable, resolveError));
    if (resolveError) co_return 0;
    room->ws = std::make_unique<websocket::stream<beast::tcp_stream>>(executor);
    auto& lowest = beast::get_lowest_layer(*room->ws);
    lowest.expires_after(kRequestTimeout);
    beast::error_code connectError;
    co_await lowest.async_connect(endpoints, asio::redirect_error(use_awaitable, connectError));
    if (connectError) co_return 0;
    lowest.expires_never();
    room->ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    beast::error_code handshakeError;
    co_await room->ws->async_handshake(room->wsHost + ":" + room->wsPort, target, asio::redirect_error(use_awaitable, handshakeError));
    if (handshakeError) co_return 0;

    for (;;) {
      beast::flat_buffer buffer;
      beast::error_code readError;
      co_await room->ws->async_read(buffer, asio::redirect_error(use_awaitable, readError));
      if (readError) {
        room->joined = false;
        if (readError == websocket::error::closed) co_return room->ws->reason().code;
        co_return 0;
      }
      std::string bytes = beast::buffers_to_string(buffer.data());
      matchwire::Frame frame = matchwire::parse(bytes);
      if (!frame.valid) continue;
      switch (frame.code) {
        case matchwire::kJoinRoom: {
          room->reconnectionToken = frame.reconnectionToken;
          sendNow(room, matchwire::single(matchwire::kJoinRoom));
          room->joined = true;
          ++room->joins;
          bool again = room->everJoined;
          room->everJoined = true;
          if (again) emit(*room, {MatchRoomEvent::Rejoined});
          else emit(*room, {MatchRoomEvent::Joined, 0, room->wsTarget});
          flush(room);
          break;
        }
        case matchwire::kRoomData:
          emit(*room, {MatchRoomEvent::Message, 0, frame.type, frame.payload});
          break;
        case matchwire::kPing:
          sendNow(room, matchwire::single(matchwire::kPing));
          break;
        default:
          break;
      }
    }
  }

  awaitable<void> runRoom(std::shared_ptr<Room> room) {
    HttpResult seat = co_await httpPost(host, port, room->path, room->body, room->token);
    nlohmann::json reservation = parseBoundedJson(seat.body, kMaxMatchMessageBytes).value_or(nullptr);
    if (seat.status != 200 || !reservation.is_object() || !reservation["sessionId"].is_string() ||
        !reservation["roomId"].is_string() || !reservation["processId"].is_string()) {
      rooms.erase(room->id);
      emit(*room, {MatchRoomEvent::Refused, seat.status == 200 ? 0 : seat.status, seat.body});
      co_return;
    }
    std::string roomId = reservation["roomId"], sessionId = reservation["sessionId"];
    std::string processId = reservation["processId"];
    room->wsHost = host;
    room->wsPort = port;
    // With several nodes the answer names the node that holds the room.
    if (reservation.contains("publicAddress") && reservation["publicAddress"].is_string()) {
      std::string address = reservation["publicAddress"];
      auto colon = address.rfind(':');
      if (colon != std::string::npos && colon > 0) {
        room->wsHost = address.substr(0, colon);
        room->wsPort = address.substr(colon + 1);
      }
    }
    room->wsTarget = roomId;
    const std::string base = "/" + processId + "/" + roomId + "?sessionId=" + sessionId;

    int code = co_await runSocket(room, base);
    while (code == 0 && room->everJoined && !room->leaving) {
      // Lost: come back with the same seat within the window; a rejoin that drops again opens a
      // new window.
      emit(*room, {MatchRoomEvent::Dropped});
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReconnectWindowMs);
      bool rejoined = false;
      while (!room->leaving && std::chrono::steady_clock::now() < until) {
        asio::steady_timer pause(co_await asio::this_coro::executor, kRetryPause);
        beast::error_code pauseError;
        co_await pause.async_wait(asio::redirect_error(use_awaitable, pauseError));
        if (room->leaving) break;
        int joinsBefore = room->joins;
        code = co_await runSocket(room, base + "&reconnectionToken=" + room->reconnectionToken + "&skipHandshake=1");
        rejoined = room->joins > joinsBefore;
        if (code != 0 || rejoined) break;
      }
      if (code == 0 && !rejoined) code = room->leaving ? 4000 : 4003;
    }
    rooms.erase(room->id);
    if (!room->everJoined) {
      emit(*room, {MatchRoomEvent::Refused, 0, {}});
    } else {
      emit(*room, {MatchRoomEvent::Closed, code == 0 ? 4000 : code});
    }
  }
};

MatchTransport::MatchTransport(std::string host, std::string port, HttpDone httpDone, RoomEvent roomEvent)
    : impl_(std::make_unique<Impl>()) {
  impl_->host = std::move(host);
  impl_->port = std::move(port);
  impl_->httpDone = std::move(httpDone);
  impl_->roomEvent = std::move(roomEvent);
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

MatchTransport::~MatchTransport() {
  impl_->guard.reset();
  impl_->io.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void MatchTransport::post(std::uint64_t id, std::string path, std::string body, std::string token) {
  asio::co_spawn(impl_->io,
                 [impl = impl_.get(), id, path = std::move(path), body = std::move(body),
                  token = std::move(token)]() -> awaitable<void> {
                   HttpResult result = co_await httpPost(impl->host, impl->port, path, body, token);
                   impl->httpDone(id, result.status, std::move(result.body));
                 },
                 asio::detached);
}

void MatchTransport::join(std::uint64_t id, std::string path, std::string body, std::string token) {
  asio::post(impl_->io, [impl = impl_.get(), id, path = std::move(path), body = std::move(body),
                         token = std::move(token)]() mutable {
    auto room = std::make_shared<Room>();
    room->id = id;
    room->path = std::move(path);
    room->body = std::move(body);
    room->token = std::move(token);
    impl->rooms[id] = room;
    asio::co_spawn(impl->io, impl->runRoom(room), asio::detached);
  });
}

void MatchTransport::send(std::uint64_t id, std::string frame) {
  asio::post(impl_->io, [impl = impl_.get(), id, frame = std::move(frame)]() mutable {
    auto it = impl->rooms.find(id);
    if (it == impl->rooms.end()) return;
    it->second->outbox.push_back(std::move(frame));
    impl->flush(it->second);
  });
}

void MatchTransport::leave(std::uint64_t id) {
  asio::post(impl_->io, [impl = impl_.get(), id] {
    auto it = impl->rooms.find(id);
    if (it == impl->rooms.end()) return;
    auto room = it->second;
    room->leaving = true;
    if (room->joined) {
      room->outbox.push_back(matchwire::single(matchwire::kLeaveRoom));
      impl->flush(room);
    } else if (room->ws) {
      beast::error_code ignored;
      beast::get_lowest_layer(*room->ws).socket().close(ignored);
    }
  });
}

void MatchTransport::breakConnection(std::uint64_t id) {
  asio::post(impl_->io, [impl = impl_.get(), id] {
    auto it = impl->rooms.find(id);
    if (it == impl->rooms.end() || !it->second->ws) return;
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(*it->second->ws).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  });
}

}  // namespace eng
