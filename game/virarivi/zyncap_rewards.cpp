/*
 * Pays out ad rewards and works out when an offer opens again, the two sharing a cooldown mark
 * kept in the globals.
 */
#include "game/virarivi/zyncap_rewards.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
constexpr long long kVideoMaxCaps = 15;
}

void payAdReward(eng::App& app, long long caps, CooldownMark cooldown, int cooldownSeconds) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.zyncapEarnedSound);
  app.log().debug("### sound zyncapEarnedSound");
  auto& lib = app.module<Virarivi>();
  lib.addZynCaps(caps);
  // Read after addZynCaps, so that writing this copy back does not undo what that call may have
  // changed in the globals.
  GlobalsRecord g = lib.globals();
  g.*cooldown = eng::saturatingAdd(app.device().now(), cooldownSeconds);
  lib.saveGlobals(g);
}

std::int64_t secondsUntilOpen(eng::App& app, CooldownMark cooldown) {
  return eng::saturatingSub((app.module<Virarivi>().globals().*cooldown).value_or(0), app.device().now());
}

std::string availabilityText(std::int64_t remaining) {
  if (remaining < 1) return "Available: Now!";
  // Adding 0.5 before floor rounds halves up: 90 seconds is 1.5 minutes and reads 2.
  const auto minutes = static_cast<long long>(std::floor(static_cast<double>(remaining) / 60.0 + 0.5));
  return "Available: " + std::to_string(minutes) + " minutes";
}

long long videoReward(double secondsWatched) {
  // 14.5 gives 15, 40 is cut to 15 and a negative time gives 0.
  return std::clamp(static_cast<long long>(std::floor(secondsWatched + 0.5)), 0LL, kVideoMaxCaps);
}

}  // namespace lintrel
