#pragma once
#include <optional>

#include "game/libraries/prefs/prefs_record.hpp"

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
  static PrefsRecord defaults() { return PrefsRecord::defaults(); }

  PrefsRecord userPrefs;

  // The document read into its record (damaged fields logged once), or nothing when it is absent,
  // unreadable, does not parse or is no object.
  std::optional<PrefsRecord> readPrefsFile();
  bool savePrefsFile();

  // Start-up: take the document, or write the defaults when there is none.
  void loadAtStartup();
  // Start-up, later: a document without a theme gets "arcade" and is saved.
  void fillThemeAtStartup();

 private:
  eng::App& app_;
};

}  // namespace lintrel
