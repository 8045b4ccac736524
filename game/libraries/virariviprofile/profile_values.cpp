/*
 * Reads a perk or a revision straight from a profile's JSON, checking the kind of each value
 * before looking inside it, so a profile or map that is missing or of the wrong kind reads as a
 * perk that is off or a revision that is absent.
 */
#include "game/libraries/virariviprofile/profile_values.hpp"

#include <nlohmann/json.hpp>

#include "game/libraries/virariviprofile/keys.hpp"

namespace lintrel::virariviprofile {

bool perkOn(const nlohmann::json& profile, const char* perk) {
  if (!profile.is_object()) return false;
  auto it = profile.find(perks);
  if (it == profile.end() || !it->is_object()) return false;
  auto p = it->find(perk);
  return p != it->end() && p->is_number() && p->get<double>() == 1;
}

std::optional<double> revisionValue(const nlohmann::json& profile, const char* name) {
  if (!profile.is_object()) return std::nullopt;
  auto it = profile.find(revisions);
  if (it == profile.end() || !it->is_object()) return std::nullopt;
  auto v = it->find(name);
  if (v == it->end() || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

}  // namespace lintrel::virariviprofile
