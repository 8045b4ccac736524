#pragma once
// Experience given to a profile document, with the level it may raise, without writing it: for a
// caller that writes the profile in one step with the rest of its booking.
#include <nlohmann/json.hpp>

namespace lintrel {

// Raises the profile one level when its experience has reached the next; true when it did.
bool raiseLevelOnce(nlohmann::json& profile);
void gainExperience(nlohmann::json& profile, long long amount);

}  // namespace lintrel
