#include "game/board/career/next_game_bonus.hpp"

#include <nlohmann/json.hpp>

#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

const std::array<NextGameBonus, 3>& nextGameBonuses() {
  static const std::array<NextGameBonus, 3> kinds{{
      {"Permanent Speed Run", globals::speedrunThisGame, 15, "Play entire game in Speed Run mode.", "use_speedup",
       "use_speed_button", "use_speedup_small"},
      {"Constant Power", globals::powerupThisGame, 10, "Power-Ups appear after every unlock.", "use_powerups",
       "use_power_button", "use_powerup_small"},
      {"Circle Shuffle", globals::shuffleThisGame, 5, "Circles change every 10 seconds.", "use_morph",
       "use_shuffle_button", "use_morph_small"},
  }};
  return kinds;
}

bool isWaiting(const nlohmann::json& g, const NextGameBonus& bonus) {
  auto it = g.find(bonus.globalsKey);
  return it != g.end() && it->is_boolean() && it->get<bool>();
}

std::vector<const NextGameBonus*> takeNextGameBonuses(Virarivi& lib) {
  nlohmann::json g = lib.getGlobals();
  std::vector<const NextGameBonus*> taken;
  for (const NextGameBonus& bonus : nextGameBonuses()) {
    if (!isWaiting(g, bonus)) continue;
    taken.push_back(&bonus);
    g[bonus.globalsKey] = false;
  }
  if (!taken.empty()) lib.saveGlobals(g);
  return taken;
}

}  // namespace lintrel
