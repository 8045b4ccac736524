#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace eng {

class App;

// The device's settings file: service ids and keys by name. Read once, on first use; a missing or
// unparsable file gives every caller its default. Values are never written to the log, since many
// of them are secrets.
class Settings {
 public:
  explicit Settings(App& app);

  // The value named, as text (numbers and true/false in the file are read as their text).
  std::optional<std::string> find(const std::string& name) const;
  std::string get(const std::string& name, const std::string& fallback = "") const;
  bool has(const std::string& name) const { return values_.count(name) != 0; }

  // The values of a settings document: texts as they are, numbers and true/false as their text;
  // any other value, or a document that is not an object, gives none.
  static std::map<std::string, std::string> valuesOf(const nlohmann::json& doc);

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace eng
