/*
 * Holds the library's set-up and its small helpers over the app's device, file, log and alert
 * services.
 */
#include "game/libraries/virarivi/virarivi.hpp"

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/settings.hpp"

namespace lintrel {

namespace {
constexpr const char* kStampFormat = "%m/%d/%Y %H:%M";
}

Virarivi::Virarivi(eng::App& app) : soloPlay(app), intermission(app), app_(app) {}

void Virarivi::configure(const BuildSettings& settings) {
  settings_ = settings;
  // Drops the values read under the previous settings, since the edition decides which entries
  // apply.
  services_.reset();
}

const ServiceSettings& Virarivi::serviceSettings() {
  // Read on first use and then kept, so later changes in the device settings don't show until
  // configure runs again.
  if (!services_) services_ = readServiceSettings(app_.module<eng::Settings>(), settings_);
  return *services_;
}

void Virarivi::alert(NativeAlert a) {
  // A set route takes the alert instead of the device, never both.
  if (alertRoute_) {
    alertRoute_(a);
    return;
  }
  app_.alerts().show(a.title, a.message, a.buttons);
}

void Virarivi::debug(const std::string& line) { app_.log().debug(line); }

std::string Virarivi::documentPath(const std::string& name) const { return app_.files().documentPath(name); }

std::string Virarivi::nowDate() const { return app_.device().formatNow(kStampFormat); }

}  // namespace lintrel
