#pragma once
#include <string>

#include "game/libraries/push_service.hpp"

namespace lintrel {

// The push-notification service of the free edition on this machine: it keeps what the game asks of
// it (start, deferred registration, player tags, registration, purchase reports) in a document of the
// device, so that a player's tags survive restarts as they would on the real service. The app key
// and sender id are held in memory only.
class DocumentPushService : public PushService {
 public:
  DocumentPushService(eng::App& app, std::string documentName = "push-service.json");

  void start(const std::string& appKey, const std::string& senderId, Callback onNotification) override;
  void deferRegistration() override;
  void setTag(const std::string& tag, const std::string& value) override;
  void registerNow() override;
  void reportPurchase(double amount) override;
  // Delivers a notification as the service would.
  void deliver(const std::string& message, const std::string& data, bool active);

 private:
  template <class Change>
  void update(Change change);
  eng::App& app_;
  std::string name_;
  std::string path_;
  Callback callback_;
};

}  // namespace lintrel
