#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace lintrel::virariviprofile {

// A perk is on when the profile's perks map holds 1 under its name.
bool perkOn(const nlohmann::json& profile, const char* perk);
// The profile's value of a revision; nothing when the profile holds none.
std::optional<double> revisionValue(const nlohmann::json& profile, const char* name);

}  // namespace lintrel::virariviprofile
