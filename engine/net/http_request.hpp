#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Header values may be secrets (API keys): they go on the wire and nowhere else.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;             // http or https only
  HttpHeaders headers;
  std::string body;  // sent with POST
  std::int64_t timeoutMs = 20000;
  std::int64_t connectTimeoutMs = 8000;
  std::size_t maxBytes = 16 * 1024 * 1024;  // a longer answer is refused, not held in memory
  // When set, the answer's body goes to this file instead of memory. It is written beside the file
  // and renamed over it only when the whole answer came with a 2xx status, so a failed download
  // never leaves a torn file or destroys an earlier good one.
  std::string downloadPath;
  // Off for requests that carry secrets: a 3xx answer then fails as a status, and the headers never
  // reach the host it points to.
  bool followRedirects = true;
};

enum class HttpError {
  None,
  BadRequest,  // not an http(s) address, an unknown method, or a file name that is not a plain name
  Network,     // no connection, refused, reset, bad TLS
  Timeout,
  Status,    // the server answered, with a status outside 200-299
  TooLarge,  // the answer exceeded maxBytes
  File,      // the download could not be written
};
const char* httpErrorName(HttpError error);

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;       // the HTTP status, 0 when no answer came
  std::string body;     // the answer, for requests kept in memory
  std::string file;     // the file written, for downloads that succeeded
  std::string message;  // why it failed, fit for a log line (never carries a header)
  bool ok() const { return error == HttpError::None; }
};

}  // namespace eng
