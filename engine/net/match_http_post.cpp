// g++ 12 in C++20 needs <utility> ahead of asio.
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "engine/net/match_io.hpp"

namespace eng::matchio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

// Any failed step returns the default result with status 0; redirect_error turns failures into
// codes, so none of them throws out of the coroutine. The parameters are references held across
// suspensions, so the caller must keep the strings alive until the result arrives.
awaitable<HttpResult> httpPost(const std::string& host, const std::string& port, const std::string& path,
                               const std::string& body, const std::string& token) {
  auto executor = co_await asio::this_coro::executor;
  tcp::resolver resolver(executor);
  beast::error_code resolveError;
  auto endpoints = co_await resolver.async_resolve(host, port, asio::redirect_error(use_awaitable, resolveError));
  if (resolveError) co_return HttpResult{};
  beast::tcp_stream stream(executor);
  // One deadline, set after the name lookup, covers connecting, writing and reading together; it
  // is not renewed between steps.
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
  // Sets Content-Length from the body, so it has to follow the assignment of the body.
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
  // The answer is already complete, so an error while shutting down does not matter.
  stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  // Any HTTP status counts as an answer: a 404 is returned as 404 with its body, for the caller to
  // judge.
  co_return HttpResult{static_cast<int>(response.result_int()), std::move(response.body())};
}

}  // namespace eng::matchio
