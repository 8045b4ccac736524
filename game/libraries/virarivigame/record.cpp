#include "game/libraries/virarivigame/record.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel::virarivigame {

long long finalScore(const nlohmann::json& r) { return wholeOr(r, preliminaryScore, 0) + wholeOr(r, bonusDropScore, 0); }

long long experience(const nlohmann::json& r) {
  return wholeOr(r, preliminaryExperience, 0) + wholeOr(r, bonusExperience, 0) + wholeOr(r, boostExperience, 0);
}

long long lengthSeconds(const nlohmann::json& r) { return wholeOr(r, endTimestamp, 0) - wholeOr(r, startTimestamp, 0); }

long long bonusSeconds(const nlohmann::json& r) {
  return static_cast<long long>(std::floor(numberOr(r, bonusTimeGained, 0) / 5.0 + 0.5));
}

nlohmann::json newSoloRecord() { return {{gameType, S_soloGameType}}; }

}  // namespace lintrel::virarivigame
