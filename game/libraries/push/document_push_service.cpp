#include "game/libraries/push/document_push_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace lintrel {

DocumentPushService::DocumentPushService(eng::App& app, std::string documentName)
    : app_(app), path_(app.files().documentPath(documentName)) {}

template <class Change>
void DocumentPushService::update(Change change) {
  eng::JsonDocuments docs(app_);
  nlohmann::json doc = docs.read(path_).value_or(nlohmann::json::object());
  if (!doc.is_object()) doc = nlohmann::json::object();
  change(doc);
  docs.write(path_, doc);
}

void DocumentPushService::start(const std::string&, const std::string&, Callback onNotification) {
  callback_ = std::move(onNotification);
  update([&](nlohmann::json& d) { d["started"] = true; });
}

void DocumentPushService::deferRegistration() {
  update([](nlohmann::json& d) { d["autoRegister"] = false; });
}

void DocumentPushService::setTag(const std::string& tag, const std::string& value) {
  update([&](nlohmann::json& d) { d["tags"][tag] = value; });
}

void DocumentPushService::registerNow() {
  update([&](nlohmann::json& d) { d["registered"] = true; });
}

void DocumentPushService::reportPurchase(double amount) {
  update([&](nlohmann::json& d) {
    d["purchases"].push_back({{"amount", amount}, {"time", app_.device().now()}});
  });
}

void DocumentPushService::deliver(const std::string& message, const std::string& data, bool active) {
  if (callback_) callback_(message, data, active);
}

}  // namespace lintrel
