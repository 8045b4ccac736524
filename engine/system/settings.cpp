#include "engine/system/settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace eng {

Settings::Settings(App& app) {
  auto doc = app.module<JsonDocuments>().read(app.files().settingsPath());
  if (!doc) return;
  if (!doc->is_object()) {
    app.log().error("settings file is not an object; using the built-in defaults");
    return;
  }
  values_ = valuesOf(*doc);
}

std::map<std::string, std::string> Settings::valuesOf(const nlohmann::json& doc) {
  std::map<std::string, std::string> values;
  if (!doc.is_object()) return values;
  for (auto& [name, value] : doc.items()) {
    if (value.is_string())
      values[name] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      values[name] = value.dump();
  }
  return values;
}

std::optional<std::string> Settings::find(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::get(const std::string& name, const std::string& fallback) const {
  auto v = find(name);
  return v ? *v : fallback;
}

}  // namespace eng
