/*
 * Computes result-screen figures straight from a record's JSON, without building a GameRecord. A
 * missing number counts as 0, so a record just made by newSoloRecord already gives 0 for each
 * figure.
 */
#include "game/libraries/virarivigame/record.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel::virarivigame {

// Stored records may hold any number: the sums stop at the ends of the range.
long long finalScore(const nlohmann::json& r) {
  return eng::saturatingAdd(wholeOr(r, preliminaryScore, 0), wholeOr(r, bonusDropScore, 0));
}

long long experience(const nlohmann::json& r) {
  return eng::saturatingAdd(eng::saturatingAdd(wholeOr(r, preliminaryExperience, 0), wholeOr(r, bonusExperience, 0)),
                            wholeOr(r, boostExperience, 0));
}

// Not floored, unlike GameRecord::lengthSeconds: a start of 160 and an end of 100 give -60.
long long lengthSeconds(const nlohmann::json& r) {
  return eng::saturatingSub(wholeOr(r, endTimestamp, 0), wholeOr(r, startTimestamp, 0));
}

long long bonusSeconds(const nlohmann::json& r) { return eng::saturatingWhole(numberOr(r, bonusTimeGained, 0) / 5.0); }

// The double braces make an object with one key; single braces would make a two-element array.
nlohmann::json newSoloRecord() { return {{gameType, S_soloGameType}}; }

}  // namespace lintrel::virarivigame
