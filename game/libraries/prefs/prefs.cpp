#include "game/libraries/prefs/prefs.hpp"

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"

namespace lintrel {

namespace {
constexpr const char* kTheme = "theme";
constexpr const char* kDefaultTheme = "arcade";
}  // namespace

Prefs::Prefs(eng::App& app) : app_(app) {}

nlohmann::json Prefs::defaults() {
  return {{"soundEnabled", 0}, {"seenClassicIntro", 0}, {"musicEnabled", 0}, {"gamemode", "career"}, {kTheme, kDefaultTheme}};
}

std::optional<nlohmann::json> Prefs::readPrefsFile() {
  auto doc = app_.module<eng::JsonDocuments>().read(app_.files().documentPath(kFileName));
  if (doc && !doc->is_object()) {
    app_.module<eng::JsonDocuments>().setAside(app_.files().documentPath(kFileName));
    return std::nullopt;
  }
  return doc;
}

bool Prefs::savePrefsFile() { return app_.module<eng::JsonDocuments>().write(app_.files().documentPath(kFileName), userPrefs); }

void Prefs::loadAtStartup() {
  if (auto doc = readPrefsFile()) {
    userPrefs = std::move(*doc);
    return;
  }
  userPrefs = defaults();
  savePrefsFile();
}

void Prefs::fillThemeAtStartup() {
  if (userPrefs.contains(kTheme)) return;
  userPrefs[kTheme] = kDefaultTheme;
  savePrefsFile();
}

}  // namespace lintrel
