#include "game/libraries/push/document_push_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace lintrel {

DocumentPushService::DocumentPushService(eng::App& app, std::string documentName)
    : app_(app), path_(app.files().documentPath(documentName)) {}

namespace {
// The member of the document under key, made the kind asked for when it is absent or of another
// kind (a hand-edited or damaged document).
nlohmann::json& memberOfKind(nlohmann::json& doc, const char* key, nlohmann::json::value_t kind) {
  nlohmann::json& member = doc[key];
  if (member.type() != kind) member = nlohmann::json(kind);
  return member;
}
}  // namespace

template <class Change>
void DocumentPushService::update(Change change) {
  auto& docs = app_.module<eng::JsonDocuments>();
  // A document that is not an object was set aside by the read; the service starts a new one.
  nlohmann::json doc = docs.readObject(path_).value_or(nlohmann::json::object());
  change(doc);
  // Tags and flags change in bursts (start-up, a game's end): one write after the frame.
  docs.writeSoon(path_, doc);
}

void DocumentPushService::start(const std::string&, const std::string&, Callback onNotification) {
  callback_ = std::move(onNotification);
  update([&](nlohmann::json& d) { d["started"] = true; });
}

void DocumentPushService::deferRegistration() {
  update([](nlohmann::json& d) { d["autoRegister"] = false; });
}

void DocumentPushService::setTag(const std::string& tag, const std::string& value) {
  update([&](nlohmann::json& d) { memberOfKind(d, "tags", nlohmann::json::value_t::object)[tag] = value; });
}

void DocumentPushService::registerNow() {
  update([&](nlohmann::json& d) { d["registered"] = true; });
}

void DocumentPushService::reportPurchase(double amount) {
  update([&](nlohmann::json& d) {
    memberOfKind(d, "purchases", nlohmann::json::value_t::array).push_back({{"amount", amount}, {"time", app_.device().now()}});
  });
}

void DocumentPushService::deliver(const std::string& message, const std::string& data, bool active) {
  if (callback_) callback_(message, data, active);
}

}  // namespace lintrel
