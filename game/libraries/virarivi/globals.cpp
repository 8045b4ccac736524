#include <algorithm>
#include <string_view>

#include "engine/core/app.hpp"
#include "engine/system/credentials.hpp"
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

namespace {
// A balance is a whole number from 0 up: one stored below 0 reads as 0, one of another kind as its
// default (the loss is logged once).
void keepBalancesInRange(eng::App& app, nlohmann::json& doc, long long startingZynCaps) {
  eng::FieldReader reader(doc, File_globals);
  for (const char* key : {globals::rewardPointBalance, globals::rpEarned, globals::zynCapBalance}) {
    if (!doc.contains(key)) continue;
    const long long fallback = std::string_view(key) == globals::zynCapBalance ? startingZynCaps : 0;
    doc[key] = std::max(0LL, reader.whole(key, fallback));
  }
  app.module<eng::RecordLosses>().report(reader);
}
}  // namespace

nlohmann::json Virarivi::getGlobals(const nlohmann::json&) {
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
    // A note that cannot be completed yet stays in the document and in the copy handed out.
    if (!note->is_object() || finishPendingSave(*note)) {
      doc.erase(globals::pendingProfileSave);
      writeJSONFile(File_globals, doc);
      app_.log().info("completed the booking of a game interrupted at the last run");
    }
  }
  if (!doc.contains(globals::rewardPointBalance)) doc[globals::rewardPointBalance] = 0;
  if (!doc.contains(globals::rpEarned)) doc[globals::rpEarned] = 0;
  keepBalancesInRange(app_, doc, settings_.startingZynCaps);
  if (!doc.contains(globals::edition)) doc[globals::edition] = settings_.S_basicEdition;
  return doc;
}

bool Virarivi::saveGlobals(const nlohmann::json& document) {
  nlohmann::json doc = document.is_object() ? document : nlohmann::json::object();
  moveTokenOutOf(doc);  // a caller that set the token on the document still never writes it here
  return writeJSONFile(File_globals, doc);
}

std::optional<std::string> Virarivi::facebookAccessToken() {
  return app_.module<eng::Credentials>().get(globals::facebookAccessToken);
}

bool Virarivi::setFacebookAccessToken(const std::string& token) {
  return app_.module<eng::Credentials>().set(globals::facebookAccessToken, token);
}

bool Virarivi::clearFacebookAccessToken() { return app_.module<eng::Credentials>().erase(globals::facebookAccessToken); }

}  // namespace lintrel
