/*
 * Keeps a name-to-text map in one JSON document and holds no copy of it in memory. A lookup
 * decodes the whole document through JsonDocuments; a change reads it, edits the map and writes it
 * back whole. An absent or unusable document reads as an empty map. An entry dropped while reading
 * is not in the map that the next change writes.
 */
#include "engine/system/credentials.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"

namespace eng {

namespace {
constexpr unsigned kOwnerOnly = 0600;
}

Credentials::Credentials(App& app) : app_(app) {
  // A store left readable by others (copied in by hand, or by an older build) is closed at once.
  std::string p = path();
  struct stat st {};
  // 0644 & 077 is 044, so the mode is reset; 0600 & 077 is 0 and nothing happens. stat fails when
  // there is no store yet.
  if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(p.c_str(), kOwnerOnly);
}

std::string Credentials::path() const { return app_.files().documentPath(kFileName); }

std::map<std::string, std::string> Credentials::entriesOf(const nlohmann::json& document, FieldReader& reader) {
  std::map<std::string, std::string> store;
  if (!document.is_object()) return store;
  for (auto it = document.begin(); it != document.end(); ++it) {
    // The loss names the entry only: whatever it holds may be a secret.
    if (it->is_string()) store[it.key()] = it->get<std::string>();
    else reader.lose(it.key() + " is not a text and was dropped");
  }
  return store;
}

std::map<std::string, std::string> Credentials::read() const {
  auto doc = app_.module<JsonDocuments>().readObject(path());
  if (!doc || !doc->is_object()) return {};
  FieldReader reader(*doc, kFileName);
  std::map<std::string, std::string> store = entriesOf(*doc, reader);
  app_.module<RecordLosses>().report(reader);
  return store;
}

bool Credentials::write(const std::map<std::string, std::string>& store) {
  // The mode goes with each write because a new file replaces the document and does not inherit
  // the old one's mode.
  return app_.module<JsonDocuments>().write(path(), nlohmann::json(store), kOwnerOnly);
}

std::optional<std::string> Credentials::get(const std::string& name) const {
  auto store = read();
  auto it = store.find(name);
  if (it == store.end()) return std::nullopt;
  return it->second;
}

bool Credentials::set(const std::string& name, const std::string& value) {
  auto store = read();
  store[name] = value;
  return write(store);
}

bool Credentials::erase(const std::string& name) {
  auto store = read();
  // A name that is not stored counts as erased, without a write.
  if (store.erase(name) == 0) return true;
  return write(store);
}

}  // namespace eng
