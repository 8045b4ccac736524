#include "engine/system/credentials.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace eng {

namespace {
constexpr unsigned kOwnerOnly = 0600;
}

Credentials::Credentials(App& app) : app_(app) {
  // A store left readable by others (copied in by hand, or by an older build) is closed at once.
  std::string p = path();
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(p.c_str(), kOwnerOnly);
}

std::string Credentials::path() const { return app_.files().documentPath(kFileName); }

std::optional<std::string> Credentials::get(const std::string& name) const {
  auto doc = app_.module<JsonDocuments>().readObject(path());
  if (!doc || !doc->is_object()) return std::nullopt;
  auto it = doc->find(name);
  if (it == doc->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool Credentials::set(const std::string& name, const std::string& value) {
  auto doc = app_.module<JsonDocuments>().readObject(path());
  nlohmann::json store = doc && doc->is_object() ? *doc : nlohmann::json::object();
  store[name] = value;
  return app_.module<JsonDocuments>().write(path(), store, kOwnerOnly);
}

bool Credentials::erase(const std::string& name) {
  auto doc = app_.module<JsonDocuments>().readObject(path());
  if (!doc || !doc->is_object() || !doc->contains(name)) return true;
  doc->erase(name);
  return app_.module<JsonDocuments>().write(path(), *doc, kOwnerOnly);
}

}  // namespace eng
