/*
 * Numbers HTTP requests, keeps their callbacks and log labels in two maps under that number, and
 * passes sound requests to a curl worker. Refusals and worker results take one path: a task posted
 * to the App, which calls answer() on the frame thread. The maps are touched there alone, so they
 * need no lock. A request lives as long as its callback entry: cancelling or answering removes it,
 * and a late answer finds nothing.
 */
#include "engine/net/http.hpp"

#include <filesystem>

#include "engine/core/app.hpp"
#include "engine/net/curl_library.hpp"
#include "engine/net/curl_worker.hpp"
#include "engine/net/url.hpp"
#include "engine/system/files.hpp"

namespace eng {

// The switch has no default, so a compiler can warn when a new enumerator lacks a name; "?" covers
// a value outside the enum.
const char* httpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::BadRequest: return "bad request";
    case HttpError::Network: return "network";
    case HttpError::Timeout: return "timeout";
    case HttpError::Status: return "status";
    case HttpError::TooLarge: return "too large";
    case HttpError::File: return "file";
  }
  return "?";
}

Http::Http(App& app) : app_(app) {}

Http::~Http() { shutdown(); }

void Http::shutdown() {
  stopped_ = true;
  *alive_ = false;
  worker_.reset();  // joins the worker: nothing is posted after this
  callbacks_.clear();
  labels_.clear();
}

// The id is returned even when the request is refused, because refuse() posts the failure instead
// of calling done from here.
HttpRequestId Http::send(HttpRequest request, Callback done) {
  HttpRequestId id = nextId_++;
  if (stopped_) return id;
  // Callback and label are stored before the checks, since answer() looks both up for refusals
  // too; the label also has to be built before the request is moved to the worker.
  callbacks_[id] = std::move(done);
  labels_[id] = request.method + " " + urlForLog(request.url);
  if (request.method != "GET" && request.method != "POST") {
    refuse(id, HttpError::BadRequest, "unknown method");
    return id;
  }
  // libcurl is opened with the first request; a machine without it answers every one as failed.
  if (const CurlLibrary& curl = curlLibrary(); !curl.ok) {
    refuse(id, HttpError::Network, "libcurl could not be opened: " + curl.error);
    return id;
  }
  if (!isHttpUrl(request.url)) {
    refuse(id, HttpError::BadRequest, "not an http or https address");
    return id;
  }
  if (!worker_) {
    worker_ = std::make_unique<CurlWorker>([this, alive = alive_](std::uint64_t done, HttpResponse r) {
      // On the worker thread: hand the answer to the frame thread. The worker is joined before this
      // object goes, and this object goes before the App's queue.
      app_.post([this, alive, done, r = std::move(r)]() mutable {
        // The flag is read here, on the frame thread where shutdown() clears it, so a plain bool
        // is enough.
        if (*alive) answer(done, std::move(r));
      });
    });
  }
  worker_->start(id, std::move(request));
  return id;
}

HttpRequestId Http::get(const std::string& url, Callback done, HttpHeaders headers) {
  HttpRequest r;
  r.url = url;
  r.headers = std::move(headers);
  return send(std::move(r), std::move(done));
}

HttpRequestId Http::post(const std::string& url, std::string body, Callback done, HttpHeaders headers) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.body = std::move(body);
  r.headers = std::move(headers);
  return send(std::move(r), std::move(done));
}

HttpRequestId Http::download(const std::string& url, const std::string& fileName, Callback done) {
  HttpRequest r;
  r.url = url;
  // A bad name never reaches send(), so the same bookkeeping is done here before refusing.
  if (!isPlainFileName(fileName)) {
    HttpRequestId id = nextId_++;
    if (stopped_) return id;
    callbacks_[id] = std::move(done);
    labels_[id] = "GET " + urlForLog(url);
    refuse(id, HttpError::BadRequest, "the download name is not a plain file name");
    return id;
  }
  std::error_code ec;
  // The error_code overload keeps a failure from throwing; the request goes on either way.
  std::filesystem::create_directories(app_.files().tempDir(), ec);
  r.downloadPath = app_.files().tempPath(fileName);
  return send(std::move(r), std::move(done));
}

void Http::cancel(HttpRequestId id) {
  // An id that is unknown, already answered or already cancelled stops here and never troubles the
  // worker.
  if (!callbacks_.erase(id)) return;
  labels_.erase(id);
  if (worker_) worker_->cancel(id);
}

void Http::refuse(HttpRequestId id, HttpError error, const std::string& why) {
  HttpResponse r;
  r.error = error;
  r.message = why;
  app_.post([this, alive = alive_, id, r]() mutable {
    if (*alive) answer(id, std::move(r));
  });
}

void Http::answer(HttpRequestId id, HttpResponse response) {
  auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return;  // cancelled
  // The callback is moved out and its entry erased before the call, so a callback may send or
  // cancel requests, and pending() no longer counts this one.
  Callback done = std::move(it->second);
  callbacks_.erase(it);
  auto label = labels_.extract(id);
  if (!response.ok() && !label.empty())
    app_.log().info("http: " + label.mapped() + " failed (" + httpErrorName(response.error) + "): " + response.message);
  if (done) done(response);
}

}  // namespace eng
