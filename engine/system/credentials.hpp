#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace eng {

class App;
class FieldReader;

// The device's protected store for credentials (access tokens): a document in the documents folder
// that only the user may read (mode 0600). Values never reach the log, a dump or the screen; only
// the names of what was stored or removed do.
class Credentials {
 public:
  explicit Credentials(App& app);

  std::optional<std::string> get(const std::string& name) const;
  // False when the store could not be written; the old store then stays as it was.
  bool set(const std::string& name, const std::string& value);
  bool erase(const std::string& name);

  static constexpr const char* kFileName = "credentials.json";

  // The names and values of a store as read (the loader of every read): an entry that holds no text
  // is dropped and its name alone noted on the reader.
  static std::map<std::string, std::string> entriesOf(const nlohmann::json& document, FieldReader& reader);

 private:
  std::string path() const;
  // The stored names and values; an entry that holds no text is dropped and its name logged once.
  std::map<std::string, std::string> read() const;
  bool write(const std::map<std::string, std::string>& store);
  App& app_;
};

}  // namespace eng
