/*
 * Tells from the device model and platform name which kind of device the game runs on.
 */
#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

bool Virarivi::deviceIsKindle() {
  const std::string& model = app_.device().model;
  debug("### model " + model);
  // The rfind is a prefix test: "KFTT" matches, "AKF" does not.
  return model == "Kindle Fire" || model == "WFJWI" || model.rfind("KF", 0) == 0;
}

bool Virarivi::deviceIsAndroid() {
  // In test mode the configured platform decides alone, even on a Kindle.
  if (settings_.testMode) return settings_.testPlatform == "Android";
  return app_.device().platformName == "Android" || deviceIsKindle();
}

}  // namespace lintrel
