/*
 * Reads an identifier from the device settings under the running edition, with the value found
 * under the bare name as that read's default.
 */
#include "game/libraries/game_network/network_settings.hpp"

#include "engine/core/app.hpp"
#include "engine/system/settings.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

std::string networkSetting(eng::App& app, const std::string& name, const std::string& fallback) {
  const BuildSettings& build = app.module<Virarivi>().settings();
  const std::string edition = build.buildPro ? build.S_PremiumEdition : build.S_basicEdition;
  const auto& settings = app.module<eng::Settings>();
  // The inner get runs first, whether or not an edition's own entry exists.
  return settings.get(edition + "." + name, settings.get(name, fallback));
}

}  // namespace lintrel
