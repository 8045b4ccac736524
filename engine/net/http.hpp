#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/http_request.hpp"

namespace eng {

class App;
class CurlWorker;

using HttpRequestId = std::uint64_t;

// HTTP for the game: requests run off the frame thread and every answer is handed back on it, at a
// frame step, through app.post. Each callback runs at most once. Cancelling a request, or the App
// (and with it this object) going away, means its callback never runs. Secrets travel in headers,
// which are never logged; log lines name an address without its query.
class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit Http(App& app);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  HttpRequestId send(HttpRequest request, Callback done);
  HttpRequestId get(const std::string& url, Callback done, HttpHeaders headers = {});
  HttpRequestId post(const std::string& url, std::string body, Callback done, HttpHeaders headers = {});
  // GET into the file of that name in the App's temporary folder. The name must be a plain file
  // name (no folders), so an address or a title from outside cannot place a file elsewhere.
  HttpRequestId download(const std::string& url, const std::string& fileName, Callback done);

  void cancel(HttpRequestId id);
  // Stops for good: transfers under way are dropped, no callback runs again, and later requests
  // are dropped unanswered. The App calls it as it goes.
  void shutdown();
  // Requests whose callbacks have not run yet.
  std::size_t pending() const { return callbacks_.size(); }

 private:
  void answer(HttpRequestId id, HttpResponse response);
  // Answers the request as failed, at the next frame step, without sending it.
  void refuse(HttpRequestId id, HttpError error, const std::string& why);

  App& app_;
  std::unique_ptr<CurlWorker> worker_;  // made with the first request
  std::map<HttpRequestId, Callback> callbacks_;
  std::map<HttpRequestId, std::string> labels_;  // "GET http://host/path", for log lines
  HttpRequestId nextId_ = 1;
  bool stopped_ = false;
  // Read by answers posted to the frame thread: they may still be queued when this object goes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
