/*
 * Runs the match server's HTTP posts and room connections as coroutines on one io thread. The
 * public methods hand their work to that thread, so the rooms and their state need no lock, and
 * both callbacks run there too. Each room is driven by runRoom, which asks for a seat over HTTP,
 * lets runSocket read the socket until it ends, and retries lost connections within a time window.
 * Its last event is either Refused or Closed. Outgoing frames wait in the room's outbox until the
 * socket is joined.
 */
#include "engine/net/match_transport.hpp"

// g++ 12 in C++20 needs <utility> ahead of asio.
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/match_client.hpp"
#include "engine/net/match_io.hpp"
#include "engine/net/match_wire.hpp"
#include "engine/system/bounded_json.hpp"

namespace eng {

namespace asio = boost::asio;
using asio::awaitable;
using asio::use_awaitable;
using matchio::HttpResult;
using matchio::httpPost;

namespace {

// Waited before each attempt to reconnect, the first included.
constexpr auto kRetryPause = std::chrono::milliseconds(250);

// One room: its seat, its socket, and the messages waiting to go out.
struct Room {
  std::uint64_t id = 0;
  std::string path, body, token;
  std::unique_ptr<matchio::RoomSocket> ws;
  // The reconnection token is replaced at each join, so a retry presents the latest one.
  std::string wsHost, wsPort, wsTarget, reconnectionToken;
  std::deque<std::string> outbox;
  bool joined = false;   // the socket is joined now
  bool everJoined = false;
  // Lets runRoom tell an attempt that joined and dropped again from one that never joined, since
  // runSocket returns 0 for both.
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
  // Keeps io.run() from returning while no room or request is active.
  asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
  std::map<std::uint64_t, std::shared_ptr<Room>> rooms;  // io thread only
  std::thread thread;

  void emit(const Room& room, MatchRoomEvent event) { roomEvent(room.id, std::move(event)); }

  // Starts at most one write, and its completion calls back here until the outbox is empty. It
  // does nothing while the room is not joined, so messages given during a drop wait for the
  // rejoin.
  void flush(const std::shared_ptr<Room>& room) {
    if (room->writing || !room->joined || room->outbox.empty() || !room->ws) return;
    room->writing = true;
    room->ws->write(room->outbox.front(), [this, room](bool ok) {
      room->writing = false;
      if (!ok) return;  // the read side sees the loss and brings the socket back
      // Removed after a successful write; a frame whose write failed stays first and goes out
      // again after the rejoin.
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
    room->ws = std::make_unique<matchio::RoomSocket>();
    // A failed open gives the same 0 as a lost connection, so the retry loop treats both alike.
    if (!co_await room->ws->open(room->wsHost, room->wsPort, target)) co_return 0;

    for (;;) {
      matchio::SocketRead read = co_await room->ws->read();
      if (!read.ok) {
        // Stops flush() from writing to the dead socket while runRoom decides what comes next.
        room->joined = false;
        co_return read.closeCode;
      }
      matchwire::Frame frame = matchwire::parse(read.bytes);
      if (!frame.valid) continue;
      switch (frame.code) {
        case matchwire::kJoinRoom: {
          room->reconnectionToken = frame.reconnectionToken;
          // Queued while joined is still false, so nothing is written yet. The flush at the end of
          // this case then sends the confirmation ahead of messages that waited for the join.
          sendNow(room, matchwire::single(matchwire::kJoinRoom));
          room->joined = true;
          ++room->joins;
          // Read before everJoined is set, so the first join reports Joined and later ones report
          // Rejoined.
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
    // An answer that is malformed or too long becomes null and fails the is_object test. That test
    // must come first, because indexing a non-object such as an array by key throws; on an object,
    // a missing key reads as null and so is not a string.
    nlohmann::json reservation = parseBoundedJson(seat.body, kMaxMatchMessageBytes).value_or(nullptr);
    if (seat.status != 200 || !reservation.is_object() || !reservation["sessionId"].is_string() ||
        !reservation["roomId"].is_string() || !reservation["processId"].is_string()) {
      // Erased before the event goes out, so later sends and leaves for this id find no room and
      // do nothing.
      rooms.erase(room->id);
      // A 200 whose body is no usable reservation is reported as status 0, so a refusal never
      // carries a success status.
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
      // "node2:81" replaces both host and port; an address without a colon leaves the server's own
      // in place.
      if (colon != std::string::npos && colon > 0) {
        room->wsHost = address.substr(0, colon);
        room->wsPort = address.substr(colon + 1);
      }
    }
    room->wsTarget = roomId;
    // The address already has a query, so a retry can append its parameters with "&".
    const std::string base = "/" + processId + "/" + roomId + "?sessionId=" + sessionId;

    int code = co_await runSocket(room, base);
    // Only a lost connection of a room that had joined is retried. A close code from the server, a
    // room never joined or a leave ends it here.
    while (code == 0 && room->everJoined && !room->leaving) {
      // Lost: come back with the same seat within the window; a rejoin that drops again opens a
      // new window.
      emit(*room, {MatchRoomEvent::Dropped});
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReconnectWindowMs);
      bool rejoined = false;
      while (!room->leaving && std::chrono::steady_clock::now() < until) {
        asio::steady_timer pause(co_await asio::this_coro::executor, kRetryPause);
        boost::system::error_code pauseError;
        co_await pause.async_wait(asio::redirect_error(use_awaitable, pauseError));
        // A leave can arrive during the pause, since the io thread runs other work while this
        // coroutine is suspended.
        if (room->leaving) break;
        int joinsBefore = room->joins;
        code = co_await runSocket(room, base + "&reconnectionToken=" + room->reconnectionToken + "&skipHandshake=1");
        rejoined = room->joins > joinsBefore;
        // A close code is the server's final word. After a rejoin that dropped again the code is
        // 0, so the outer loop reports a new drop and starts a fresh window.
        if (code != 0 || rejoined) break;
      }
      // The window ended without a rejoin: 4000 if the player was leaving, 4003 if time ran out.
      if (code == 0 && !rejoined) code = room->leaving ? 4000 : 4003;
    }
    rooms.erase(room->id);
    if (!room->everJoined) {
      emit(*room, {MatchRoomEvent::Refused, 0, {}});
    } else {
      // Code 0 is left here only when a leaving room's connection ended without a close code; that
      // counts as the consented leave, 4000.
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
  // Started last, once the host, port and callbacks it reads are in place.
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

// Stopping abandons unfinished coroutines, and after the join no callback can run. It must not run
// on the io thread, which cannot join itself.
MatchTransport::~MatchTransport() {
  impl_->guard.reset();
  impl_->io.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void MatchTransport::post(std::uint64_t id, std::string path, std::string body, std::string token) {
  // The captured strings outlive the request because co_spawn keeps the lambda until its coroutine
  // ends; httpPost holds references to them.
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
    // Registered before the coroutine starts; tasks posted later run after this one, so a send or
    // leave right after join() finds the room.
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
      // Queued at the back, so messages sent before the leave go out first.
      room->outbox.push_back(matchwire::single(matchwire::kLeaveRoom));
      impl->flush(room);
    } else if (room->ws) {
      // Closing ends a pending open or read, and the leaving flag then keeps runRoom from
      // retrying.
      room->ws->close();
    }
  });
}

void MatchTransport::breakConnection(std::uint64_t id) {
  asio::post(impl_->io, [impl = impl_.get(), id] {
    auto it = impl->rooms.find(id);
    if (it == impl->rooms.end() || !it->second->ws) return;
    // The leaving flag is not set, so runRoom sees an ordinary loss and reconnects.
    it->second->ws->cut();
  });
}

}  // namespace eng
