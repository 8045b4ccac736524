#pragma once
#include <nlohmann/json_fwd.hpp>

namespace lintrel::virarivigame {

// The figures every result screen shows of a game record, computed in one place.
long long finalScore(const nlohmann::json& record);   // preliminaryScore + bonusDropScore
long long experience(const nlohmann::json& record);   // preliminary + bonus + boost experience
long long lengthSeconds(const nlohmann::json& record);  // endTimestamp - startTimestamp
// Bonus time in seconds: ticks of 200 ms / 5, to the nearest whole second, halves up.
long long bonusSeconds(const nlohmann::json& record);

// An empty record of a solo career game.
nlohmann::json newSoloRecord();

}  // namespace lintrel::virarivigame
