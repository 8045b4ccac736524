#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class App;
}

namespace lintrel {

// The push-notification facade every screen talks to. The real service is wired in at start-up; an
// edition without push uses SilentPushService, whose operations all exist and do nothing.
class PushService {
 public:
  // message, additional data (JSON text), whether the app was active
  using Callback = std::function<void(const std::string&, const std::string&, bool)>;
  virtual ~PushService() = default;
  virtual void start(const std::string& appKey, const std::string& senderId, Callback onNotification) = 0;
  virtual void deferRegistration() = 0;
  virtual void setTag(const std::string& tag, const std::string& value) = 0;
  virtual void registerNow() = 0;  // "register" is a C++ keyword
  virtual void reportPurchase(double amount) = 0;
};

class SilentPushService : public PushService {
 public:
  void start(const std::string&, const std::string&, Callback) override {}
  void deferRegistration() override {}
  void setTag(const std::string&, const std::string&) override {}
  void registerNow() override {}
  void reportPurchase(double) override {}
};

// Keeps what was asked of it, for the local log and for tests.
class RecordingPushService : public PushService {
 public:
  void start(const std::string&, const std::string&, Callback cb) override { started = true, callback = std::move(cb); }
  void deferRegistration() override { deferred = true; }
  void setTag(const std::string& tag, const std::string& value) override { tags.emplace_back(tag, value); }
  void registerNow() override { registered = true; }
  void reportPurchase(double amount) override { purchases.push_back(amount); }

  // The last value sent for a tag, or empty.
  std::string lastTag(const std::string& tag) const {
    for (auto it = tags.rbegin(); it != tags.rend(); ++it)
      if (it->first == tag) return it->second;
    return "";
  }

  bool started = false, deferred = false, registered = false;
  Callback callback;
  std::vector<std::pair<std::string, std::string>> tags;
  std::vector<double> purchases;
};

// Per-device holder of the facade; a recording service until start-up installs another.
class PushFacade {
 public:
  explicit PushFacade(eng::App&) : service_(std::make_unique<RecordingPushService>()) {}
  PushService& pushService() { return *service_; }
  void install(std::unique_ptr<PushService> service) { service_ = std::move(service); }

 private:
  std::unique_ptr<PushService> service_;
};

}  // namespace lintrel
