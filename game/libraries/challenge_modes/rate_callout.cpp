/*
 * Decides from the player's globals whether to ask for a rating.
 */
#include "game/libraries/challenge_modes/rate_callout.hpp"

#include "game/libraries/virarivi/globals_record.hpp"

namespace lintrel {

bool rateCalloutDue(const GlobalsRecord& globals) {
  if (globals.clickedRating == true) return false;
  long long games = globals.quickPlayGames.value_or(1);
  // The positive check keeps 0 out, since 0 % 10 is 0 too.
  return games == 3 || (games > 0 && games % 10 == 0);
}

}  // namespace lintrel
