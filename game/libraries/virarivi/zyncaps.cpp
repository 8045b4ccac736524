
#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

long long Virarivi::zynCapsIn(const nlohmann::json& g) const {
  return std::max(0LL, wholeOr(g, globals::zynCapBalance, settings_.startingZynCaps));
}

void Virarivi::addZynCaps(long long amount) {
  nlohmann::json g = getGlobals();
  addZynCapsTo(g, amount);
  saveGlobals(g);
}

void Virarivi::addZynCapsTo(nlohmann::json& g, long long amount) {
  const long long balance = movedBalance(zynCapsIn(g), amount);
  g[globals::zynCapBalance] = balance;
  app_.module<PushFacade>().pushService().setTag(tags::zynCapBalance, std::to_string(balance));
}

long long Virarivi::getZynCapsBalance() {
  nlohmann::json g = getGlobals();
  if (!g.contains(globals::zynCapBalance)) {
    g[globals::zynCapBalance] = settings_.startingZynCaps;
    saveGlobals(g);
  }
  return zynCapsIn(g);
}

void Virarivi::deductZynCaps(long long amount) {
  nlohmann::json g = getGlobals();
  g[globals::zynCapBalance] = movedBalance(zynCapsIn(g), eng::saturatingSub(0, amount));
  saveGlobals(g);
}

double Virarivi::generateGameSeed() { return static_cast<double>(app_.device().now()) / 18.0 * 22.0; }

}  // namespace lintrel
