#include "game/libraries/challenge_modes/rate_callout.hpp"

#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/keys.hpp"

namespace lintrel {

bool rateCalloutDue(const nlohmann::json& globalsDoc) {
  if (isTrue(globalsDoc, globals::clickedRating)) return false;
  long long games = wholeOr(globalsDoc, globals::quickPlayGames, 1);
  return games == 3 || (games > 0 && games % 10 == 0);
}

}  // namespace lintrel
