
/*
 * Moves and reads the player's Zyn cap balance, which lives in the globals record. A change loads
 * that record, computes the new balance from a floored reading of the old one and saves the record
 * back.
 */
#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

// An absent balance reads as the starting amount and a negative one as 0, so a stored -5 gives 0.
long long Virarivi::zynCapsIn(const GlobalsRecord& g) const {
  return std::max(0LL, g.zynCapBalance.value_or(settings_.startingZynCaps));
}

void Virarivi::addZynCaps(long long amount) {
  GlobalsRecord g = globals();
  addZynCapsTo(g, amount);
  saveGlobals(g);
}

// Changes only the record it is given and the push tag: the caller must save the globals
// afterwards, as addZynCaps does.
void Virarivi::addZynCapsTo(GlobalsRecord& g, long long amount) {
  const long long balance = movedBalance(zynCapsIn(g), amount);
  g.zynCapBalance = balance;
  app_.module<PushFacade>().pushService().setTag(tags::zynCapBalance, std::to_string(balance));
}

// A first read also writes: storing the starting amount fixes it, so a later change of the setting
// does not move this player's balance.
long long Virarivi::getZynCapsBalance() {
  GlobalsRecord g = globals();
  if (!g.zynCapBalance) {
    g.zynCapBalance = settings_.startingZynCaps;
    saveGlobals(g);
  }
  return zynCapsIn(g);
}

void Virarivi::deductZynCaps(long long amount) {
  GlobalsRecord g = globals();
  // Negated by a saturating subtraction because the lowest long long has no positive counterpart;
  // deducting 30 moves the balance by -30.
  g.zynCapBalance = movedBalance(zynCapsIn(g), eng::saturatingSub(0, amount));
  saveGlobals(g);
}

double Virarivi::generateGameSeed() { return static_cast<double>(app_.device().now()) / 18.0 * 22.0; }

}  // namespace lintrel
