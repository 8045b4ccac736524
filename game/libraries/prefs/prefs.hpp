#pragma once
#include <nlohmann/json.hpp>
#include <optional>

namespace eng {
class App;
}

namespace lintrel {

// The preferences document prefs.json, held in memory as userPrefs for the whole run. Only its
// theme is read by the game; the sound and music switches the game obeys are in the globals document.
class Prefs {
 public:
  explicit Prefs(eng::App& app);

  static constexpr const char* kFileName = "prefs.json";
  static nlohmann::json defaults();

  nlohmann::json userPrefs = nlohmann::json::object();

  // The decoded document, or nothing when it is absent, unreadable, does not parse or is no object.
  std::optional<nlohmann::json> readPrefsFile();
  bool savePrefsFile();

  // Start-up: take the document, or write the defaults when there is none.
  void loadAtStartup();
  // Start-up, later: a document without a theme gets "arcade" and is saved.
  void fillThemeAtStartup();

 private:
  eng::App& app_;
};

}  // namespace lintrel
