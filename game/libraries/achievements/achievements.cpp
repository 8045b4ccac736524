/*
 * Turns an achievement key into the build's own identifier, "QuadScore" through the setting
 * "achievement.QuadScore", and sends the unlock request under it.
 */
#include "game/libraries/achievements/achievements.hpp"

#include "engine/core/app.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/game_network/network_settings.hpp"

namespace lintrel {

std::string Achievements::operator[](const std::string& key) const {
  return networkSetting(app_, kSettingPrefix + key);
}

// An empty identifier ends here with a debug line, so the network never receives an empty id.
void Achievements::unlock(const char* key) {
  std::string id = (*this)[key];
  if (id.empty()) {
    // A build without this identifier has nothing to send it under.
    app_.log().debug(std::string("### achievement ") + key + " has no identifier in this build");
    return;
  }
  app_.services().gameNetwork().unlockAchievement(id);
}

}  // namespace lintrel
