/*
 * Records the game's push requests in a JSON document on the device. Each request passes a small
 * change to update(), which reads the stored record, applies the change and schedules the write.
 * The notification callback is not part of that record: it lives in memory, so deliver() reaches
 * nobody until start() has run in this session.
 */
#include "game/libraries/push/document_push_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/push/push_service_record.hpp"

namespace lintrel {

// path_ is built from name_, not from the moved-from parameter, so name_ must stay declared before
// path_.
DocumentPushService::DocumentPushService(eng::App& app, std::string documentName)
    : app_(app), name_(std::move(documentName)), path_(app.files().documentPath(name_)) {}

template <class Change>
void DocumentPushService::update(Change change) {
  auto& docs = app_.module<eng::JsonDocuments>();
  // A document that is not an object was set aside by the read; the service starts a new one.
  const nlohmann::json stored = docs.readObject(path_).value_or(nlohmann::json::object());
  eng::FieldReader reader(stored, name_);
  PushServiceRecord record = PushServiceRecord::from(reader);
  // The reader gathers its losses while from() parses, so the report has to follow it.
  app_.module<eng::RecordLosses>().report(reader);
  change(record);
  // Tags and flags change in bursts (start-up, a game's end): one write after the frame.
  docs.writeSoon(path_, record.toJson());
}

void DocumentPushService::start(const std::string&, const std::string&, Callback onNotification) {
  callback_ = std::move(onNotification);
  update([](PushServiceRecord& r) { r.started = true; });
}

// The key autoRegister is written once this has been called; before that it stays absent.
void DocumentPushService::deferRegistration() {
  update([](PushServiceRecord& r) { r.autoRegister = false; });
}

void DocumentPushService::setTag(const std::string& tag, const std::string& value) {
  update([&](PushServiceRecord& r) {
    // The first tag creates the map. Setting a tag again replaces its value.
    if (!r.tags) r.tags.emplace();
    (*r.tags)[tag] = value;
  });
}

void DocumentPushService::registerNow() {
  update([](PushServiceRecord& r) { r.registered = true; });
}

void DocumentPushService::reportPurchase(double amount) {
  update([&](PushServiceRecord& r) {
    // Purchases are appended, so two equal amounts stay two entries.
    if (!r.purchases) r.purchases.emplace();
    r.purchases->push_back({.amount = amount, .time = app_.device().now()});
  });
}

void DocumentPushService::deliver(const std::string& message, const std::string& data, bool active) {
  // Calling an empty std::function would throw, hence the test.
  if (callback_) callback_(message, data, active);
}

}  // namespace lintrel
