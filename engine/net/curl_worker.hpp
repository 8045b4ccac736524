#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/http_request.hpp"

namespace eng {

// One thread that runs every transfer of an App at once over libcurl's multi interface, so that
// answers complete in whatever order the servers give them. The finish callback runs on this
// thread; after the destructor returns it never runs again, and transfers still under way are
// dropped.
class CurlWorker {
 public:
  using Finished = std::function<void(std::uint64_t id, HttpResponse response)>;
  explicit CurlWorker(Finished finished);
  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  void start(std::uint64_t id, HttpRequest request);
  // The transfer stops without finishing; a partial download is removed.
  void cancel(std::uint64_t id);

 private:
  struct Transfer;
  void run();
  void takeRequests();
  void finish(void* easy, int curlCode);
  void drop(std::map<void*, std::unique_ptr<Transfer>>::iterator it);

  Finished finished_;
  void* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, HttpRequest>> incoming_;
  std::vector<std::uint64_t> cancels_;
  bool stopping_ = false;
  std::map<void*, std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace eng
