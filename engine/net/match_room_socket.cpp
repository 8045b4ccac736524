// g++ 12 in C++20 needs <utility> ahead of asio.
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/match_io.hpp"

namespace eng::matchio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

// The client never offers permessage-deflate, so the stream is built without it: Beast's deflate
// code is a large part of what a WebSocket stream compiles.
using Stream = websocket::stream<beast::tcp_stream, false>;

// Keeps the Beast types out of the header.
struct RoomSocket::Impl {
  std::unique_ptr<Stream> ws;  // from the first connect on
};

RoomSocket::RoomSocket() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
RoomSocket::~RoomSocket() = default;

// The strings are taken by value, so they live in the coroutine frame across its suspensions.
awaitable<bool> RoomSocket::open(std::string host, std::string port, std::string target) {
  auto executor = co_await asio::this_coro::executor;
  tcp::resolver resolver(executor);
  beast::error_code resolveError;
  auto endpoints = co_await resolver.async_resolve(host, port, asio::redirect_error(use_awaitable, resolveError));
  if (resolveError) co_return false;
  impl_->ws = std::make_unique<Stream>(executor);
  auto& ws = *impl_->ws;
  auto& lowest = beast::get_lowest_layer(ws);
  // This timer bounds the connect. It is switched off afterwards because the WebSocket stream
  // brings its own timeouts, and a TCP deadline left running would cut a healthy connection.
  lowest.expires_after(kRequestTimeout);
  beast::error_code connectError;
  co_await lowest.async_connect(endpoints, asio::redirect_error(use_awaitable, connectError));
  if (connectError) co_return false;
  lowest.expires_never();
  ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
  beast::error_code handshakeError;
  co_await ws.async_handshake(host + ":" + port, target, asio::redirect_error(use_awaitable, handshakeError));
  co_return !handshakeError;
}

// Needs a successful open() first, since ws is used unchecked.
awaitable<SocketRead> RoomSocket::read() {
  beast::flat_buffer buffer;
  beast::error_code readError;
  co_await impl_->ws->async_read(buffer, asio::redirect_error(use_awaitable, readError));
  // A close frame with code 4000 gives {false, 4000}; a reset connection gives {false, 0}, which
  // the transport takes as a loss to recover from.
  if (readError) co_return SocketRead{false, readError == websocket::error::closed ? impl_->ws->reason().code : 0, {}};
  co_return SocketRead{true, 0, beast::buffers_to_string(buffer.data())};
}

void RoomSocket::write(const std::string& message, std::function<void(bool ok)> done) {
  impl_->ws->binary(true);
  // The buffer refers to the caller's string without copying it, and Beast allows one write at a
  // time, so the next must wait for done.
  impl_->ws->async_write(asio::buffer(message),
                         [done = std::move(done)](beast::error_code error, std::size_t) { done(!error); });
}

void RoomSocket::close() {
  if (!impl_->ws) return;
  beast::error_code ignored;
  // Closing makes a pending read or connect finish with an error, which is how the waiting
  // coroutine learns of it.
  beast::get_lowest_layer(*impl_->ws).socket().close(ignored);
}

void RoomSocket::cut() {
  if (!impl_->ws) return;
  beast::error_code ignored;
  auto& socket = beast::get_lowest_layer(*impl_->ws).socket();
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
}

}  // namespace eng::matchio
