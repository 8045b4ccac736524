/*
 * Runs HTTP transfers on one thread. Other threads only put requests and cancels into queues under
 * the mutex and wake the loop, which moves them into active_, drives libcurl and reports each
 * finished transfer through finished_. Everything else on the multi handle happens on the worker
 * thread while it runs, so active_ needs no lock. A transfer owns its libcurl handle, headers and
 * partial file, and erasing it from active_ releases them all.
 */
#include "engine/net/curl_worker.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/net/curl_library.hpp"

namespace eng {

namespace {
// A worker is made only for a request, once libcurl has opened (Http sees to it).
const CurlLibrary& curl() { return curlLibrary(); }

constexpr int kPollMs = 1000;  // an idle worker wakes this often; requests and stops wake it at once
}  // namespace

// State of one transfer. libcurl holds raw pointers to this object and its buffers, so it stays at
// one heap address until its handle is cleaned up.
struct CurlWorker::Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string partPath;
  std::FILE* file = nullptr;
  std::size_t bytes = 0;
  bool tooLarge = false;
  bool fileFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. A partPath that is
  // still set means the download was not put in place, so the file is removed.
  ~Transfer() {
    if (easy) curl().easy_cleanup(easy);
    if (headers) curl().slist_free_all(headers);
    closeFile();
    if (!partPath.empty()) {
      std::error_code ec;
      std::filesystem::remove(partPath, ec);
    }
  }
  // True also when there is no file, so transfers to memory never count as file failures. fclose
  // runs even after a failed flush, and a second call does nothing.
  bool closeFile() {
    if (!file) return true;
    bool ok = std::fflush(file) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
  }
  // Called by libcurl with each piece of the answer. Returning less than n aborts the transfer
  // with a general write error, so the flags keep the real reason for finish.
  static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t n = size * count;
    // Checked before storing: with maxBytes 1000 and 900 received, a piece of 100 fits and one of
    // 101 stops the transfer.
    if (t->bytes + n > t->request.maxBytes) {
      t->tooLarge = true;
      return 0;  // stops the transfer
    }
    t->bytes += n;
    if (t->file) {
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->fileFailed = true;
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    return n;
  }
};

CurlWorker::CurlWorker(Finished finished) : finished_(std::move(finished)) {
  // The handle must exist before the thread starts, since run uses it at once.
  multi_ = curl().multi_init();
  thread_ = std::thread([this] { run(); });
}

// The order matters: the flag is set under the lock, the wake-up ends a waiting poll, and the join
// lets the thread drop its transfers before the multi handle is freed.
CurlWorker::~CurlWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  curl().multi_wakeup(multi_);
  thread_.join();
  curl().multi_cleanup(multi_);
}

void CurlWorker::start(std::uint64_t id, HttpRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.emplace_back(id, std::move(request));
  }
  // multi_wakeup may be called from any thread. A wake-up sent before the worker reaches its poll
  // is kept and ends that poll at once, so the request does not wait for the timeout.
  curl().multi_wakeup(multi_);
}

void CurlWorker::cancel(std::uint64_t id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cancels_.push_back(id);
  }
  curl().multi_wakeup(multi_);
}

void CurlWorker::takeRequests() {
  std::vector<std::pair<std::uint64_t, HttpRequest>> incoming;
  std::vector<std::uint64_t> cancels;
  {
    // The lock is held only for the swap, so callers of start and cancel do not wait while
    // transfers are set up.
    std::lock_guard<std::mutex> lock(mutex_);
    incoming.swap(incoming_);
    cancels.swap(cancels_);
  }
  for (auto& [id, request] : incoming) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    const HttpRequest& r = t->request;
    t->easy = curl().easy_init();
    if (!t->easy) {
      finished_(id, {HttpError::Network, 0, "", "", "could not start a transfer"});
      continue;
    }
    if (!r.downloadPath.empty()) {
      // The data goes to a file named after the id until it is complete, so downloads to the same
      // path do not share a partial file and the final path never shows half an answer.
      t->partPath = r.downloadPath + ".part-" + std::to_string(id);
      t->file = std::fopen(t->partPath.c_str(), "wb");
      if (!t->file) {
        t->partPath.clear();
        finished_(id, {HttpError::File, 0, "", "", "could not open the download file"});
        continue;
      }
    }
    for (auto& [name, value] : r.headers)
      t->headers = curl().slist_append(t->headers, (name + ": " + value).c_str());
    CURL* e = t->easy;
    curl().easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
    // Refuses an answer whose announced length is over the limit; Transfer::write counts the bytes
    // that actually arrive.
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (r.method == "POST") {
      curl().easy_setopt(e, CURLOPT_POST, 1L);
      // libcurl does not copy the body, so it is read from the request inside the transfer. The
      // size is given because the body may contain zero bytes.
      curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    curl().multi_add_handle(multi_, e);
    active_.emplace(e, std::move(t));
  }
  // Cancels come after the new requests, so one that arrives in the same batch as its request
  // still finds it. An id that has already finished matches nothing.
  for (std::uint64_t id : cancels) {
    for (auto it = active_.begin(); it != active_.end(); ++it) {
      if (it->second->id != id) continue;
      drop(it);
      break;
    }
  }
}

void CurlWorker::drop(std::map<void*, std::unique_ptr<Transfer>>::iterator it) {
  curl().multi_remove_handle(multi_, it->first);
  active_.erase(it);  // the transfer's destructor removes a partial download
}

// Turns libcurl's result into a response. The handle is the key of active_, and the callback comes
// last, when the transfer is already gone.
void CurlWorker::finish(void* easy, int curlCode) {
  auto it = active_.find(easy);
  if (it == active_.end()) return;
  Transfer& t = *it->second;
  auto code = static_cast<CURLcode>(curlCode);
  HttpResponse r;
  long status = 0;
  curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  // Closed before the outcome is decided, because a full disk may only show at the flush or close,
  // and before the file is renamed.
  bool fileOk = t.closeFile();
  // The transfer's own flags are tested first; otherwise an abort from Transfer::write would be
  // reported as a network error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = HttpError::TooLarge, r.message = "the answer is longer than " + std::to_string(t.request.maxBytes) + " bytes";
  } else if (t.fileFailed || !fileOk) {
    r.error = HttpError::File, r.message = "could not write the download file";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = HttpError::Timeout, r.message = "no answer in time";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
    r.error = HttpError::BadRequest, r.message = curl().easy_strerror(code);
  } else if (code != CURLE_OK) {
    r.error = HttpError::Network, r.message = t.errorText[0] ? t.errorText : curl().easy_strerror(code);
  } else if (status < 200 || status > 299) {
    r.error = HttpError::Status, r.message = "status " + std::to_string(status);
  }
  // Only a successful answer replaces the target file. Clearing partPath then tells the destructor
  // that there is nothing to remove.
  if (r.ok() && !t.partPath.empty()) {
    std::error_code ec;
    std::filesystem::rename(t.partPath, t.request.downloadPath, ec);
    if (ec) {
      r.error = HttpError::File, r.message = "could not put the download in place";
    } else {
      t.partPath.clear();
      r.file = t.request.downloadPath;
    }
  }
  // The body is passed on for failed statuses too, so a caller can read what came with a 404.
  if (t.request.downloadPath.empty()) r.body = std::move(t.body);
  // Copied out because drop destroys the transfer that t refers to.
  std::uint64_t id = t.id;
  drop(it);
  finished_(id, std::move(r));
}

// Each round takes the queued work, advances all transfers, reports those that are done and then
// sleeps until there is network activity, a wake-up or the timeout. On a stop, transfers under way
// and requests still queued end without a callback.
void CurlWorker::run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
    }
    takeRequests();
    int running = 0;
    curl().multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl().multi_info_read(multi_, &left)) {
      // The handle and result are passed as values because finish removes the handle, after which
      // libcurl no longer guarantees the message.
      if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
    curl().multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
  }
  while (!active_.empty()) drop(active_.begin());
}

}  // namespace eng
