/*
 * Moves the preferences between prefs.json and userPrefs. loadAtStartup has to run before
 * fillThemeAtStartup, which would otherwise find no theme in the still empty record and save that
 * record over the stored document.
 */
#include "game/libraries/prefs/prefs.hpp"

#include "engine/core/app.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"

namespace lintrel {

Prefs::Prefs(eng::App& app) : app_(app) {}

std::optional<PrefsRecord> Prefs::readPrefsFile() {
  auto doc = app_.module<eng::JsonDocuments>().read(app_.files().documentPath(kFileName));
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    // Moved out of the way first, because loadAtStartup answers the empty result by writing the
    // defaults to this same path.
    app_.module<eng::JsonDocuments>().setAside(app_.files().documentPath(kFileName));
    return std::nullopt;
  }
  eng::FieldReader reader(*doc, kFileName);
  PrefsRecord record = PrefsRecord::from(reader);
  app_.module<eng::RecordLosses>().report(reader);
  return record;
}

bool Prefs::savePrefsFile() {
  return app_.module<eng::JsonDocuments>().write(app_.files().documentPath(kFileName), userPrefs.toJson());
}

void Prefs::loadAtStartup() {
  if (auto record = readPrefsFile()) {
    userPrefs = std::move(*record);
    return;
  }
  userPrefs = defaults();
  savePrefsFile();
}

void Prefs::fillThemeAtStartup() {
  if (userPrefs.theme) return;
  userPrefs.theme = PrefsRecord::kDefaultTheme;
  savePrefsFile();
}

}  // namespace lintrel
