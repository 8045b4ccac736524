#include "engine/core/app.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

nlohmann::json Virarivi::readJSONFile(const std::string& name) {
  // The profiles document is a list; every other one is an object. One of the other kind is set aside.
  auto kind = name == File_profiles ? eng::DocumentKind::Array : eng::DocumentKind::Object;
  auto doc = app_.module<eng::JsonDocuments>().read(documentPath(name), kind);
  return doc ? std::move(*doc) : nlohmann::json::object();
}

bool Virarivi::writeJSONFile(const std::string& name, const nlohmann::json& value) {
  return app_.module<eng::JsonDocuments>().write(documentPath(name), value);
}

void Virarivi::moveTokenOutOf(nlohmann::json& document) {
  auto it = document.find(globals::facebookAccessToken);
  if (it == document.end()) return;
  if (it->is_string() && !setFacebookAccessToken(it->get<std::string>()))
    app_.log().error("could not move the social-network token to the credentials store; it is dropped");
  document.erase(globals::facebookAccessToken);
}

GlobalsRecord Virarivi::globals() {
  nlohmann::json doc = readJSONFile(File_globals);
  if (!doc.is_object()) doc = nlohmann::json::object();
  if (doc.contains(globals::facebookAccessToken)) {
    // An older build kept the token in the clear here: move it to the credentials store and take it
    // out of the document on disk.
    moveTokenOutOf(doc);
    writeJSONFile(File_globals, doc);
    app_.log().info("moved the social-network token out of the globals document");
  }
  if (auto note = doc.find(globals::pendingProfileSave); note != doc.end()) {
    // The app stopped while a game or a lost match was being booked: complete it first.
    // A note that cannot be completed yet stays in the document and in the record handed out.
    if (!note->is_object() || finishPendingSave(*note)) {
      doc.erase(globals::pendingProfileSave);
      writeJSONFile(File_globals, doc);
      app_.log().info("completed the booking of a game interrupted at the last run");
    }
  }
  eng::FieldReader reader(doc, File_globals);
  const GlobalsDefaults defaults{settings_.S_basicEdition, settings_.startingZynCaps, app_.device().now()};
  GlobalsRecord record = GlobalsRecord::from(defaults, reader);
  app_.module<eng::RecordLosses>().report(reader);
  return record;
}

bool Virarivi::saveGlobals(const GlobalsRecord& record) { return writeJSONFile(File_globals, record.toJson()); }

std::optional<std::string> Virarivi::facebookAccessToken() {
  return app_.module<eng::Credentials>().get(globals::facebookAccessToken);
}

bool Virarivi::setFacebookAccessToken(const std::string& token) {
  return app_.module<eng::Credentials>().set(globals::facebookAccessToken, token);
}

bool Virarivi::clearFacebookAccessToken() { return app_.module<eng::Credentials>().erase(globals::facebookAccessToken); }

}  // namespace lintrel
