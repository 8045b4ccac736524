#pragma once
#include <map>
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

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace eng
