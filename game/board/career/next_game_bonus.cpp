/*
 * Holds a fixed table of three bonuses, each tied to a flag in the globals record, and hands out
 * those whose flag is set while clearing it.
 */
#include "game/board/career/next_game_bonus.hpp"

#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

// The table is static, so the pointers takeNextGameBonuses returns into it stay valid after the
// call.
const std::array<NextGameBonus, 3>& nextGameBonuses() {
  static const std::array<NextGameBonus, 3> kinds{{
      {"Permanent Speed Run", &GlobalsRecord::speedrunThisGame, 15, "Play entire game in Speed Run mode.", "use_speedup",
       "use_speed_button", "use_speedup_small"},
      {"Constant Power", &GlobalsRecord::powerupThisGame, 10, "Power-Ups appear after every unlock.", "use_powerups",
       "use_power_button", "use_powerup_small"},
      {"Circle Shuffle", &GlobalsRecord::shuffleThisGame, 5, "Circles change every 10 seconds.", "use_morph",
       "use_shuffle_button", "use_morph_small"},
  }};
  return kinds;
}

bool isWaiting(const GlobalsRecord& g, const NextGameBonus& bonus) { return g.*bonus.flag == true; }

std::vector<const NextGameBonus*> takeNextGameBonuses(Virarivi& lib) {
  // Flags are cleared on a local copy and saved once, together; with none waiting nothing is
  // written.
  GlobalsRecord g = lib.globals();
  std::vector<const NextGameBonus*> taken;
  for (const NextGameBonus& bonus : nextGameBonuses()) {
    if (!isWaiting(g, bonus)) continue;
    taken.push_back(&bonus);
    g.*bonus.flag = false;
  }
  if (!taken.empty()) lib.saveGlobals(g);
  return taken;
}

}  // namespace lintrel
