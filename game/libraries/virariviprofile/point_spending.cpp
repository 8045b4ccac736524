#include "game/libraries/virariviprofile/point_spending.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/profile_values.hpp"

namespace lintrel::virariviprofile {

namespace {

long long balanceOf(const nlohmann::json& profile, const char* key) {
  if (!profile.is_object()) return 0;
  return std::max(0LL, wholeOr(profile, key, 0));
}

nlohmann::json& mapOf(nlohmann::json& profile, const char* key) {
  auto& map = profile[key];
  if (!map.is_object()) map = nlohmann::json::object();
  return map;
}

}  // namespace

long long perkPoints(const nlohmann::json& profile) { return balanceOf(profile, perkPointsBalance); }
long long revisionPoints(const nlohmann::json& profile) { return balanceOf(profile, revisionPointsBalance); }

bool canSwitchPerkOn(const nlohmann::json& profile, const char* perk) {
  return !perkOn(profile, perk) && perkPoints(profile) >= 1;
}

bool switchPerkOn(nlohmann::json& profile, const char* perk) {
  if (!profile.is_object() || !canSwitchPerkOn(profile, perk)) return false;
  const long long balance = perkPoints(profile);
  mapOf(profile, perks)[perk] = 1;
  profile[perkPointsBalance] = balance - 1;
  return true;
}

bool switchPerkOff(nlohmann::json& profile, const char* perk) {
  if (!perkOn(profile, perk)) return false;
  const long long balance = perkPoints(profile);
  mapOf(profile, perks)[perk] = 0;
  profile[perkPointsBalance] = balance + 1;
  return true;
}

double currentRevision(const nlohmann::json& profile, const revisions::Detail& r) {
  const double v = revisionValue(profile, r.name).value_or(r.defaultValue);
  return std::clamp(std::max(v, 0.0), r.lowcap, r.highcap);
}

bool canRaiseRevision(const nlohmann::json& profile, const revisions::Detail& r) {
  return revisionPoints(profile) >= 1 && revisions::stepUp(r, currentRevision(profile, r)).has_value();
}

bool canLowerRevision(const nlohmann::json& profile, const revisions::Detail& r) {
  return revisions::stepDown(r, currentRevision(profile, r)).has_value();
}

bool raiseRevision(nlohmann::json& profile, const revisions::Detail& r) {
  if (!profile.is_object() || !canRaiseRevision(profile, r)) return false;
  const long long balance = revisionPoints(profile);
  mapOf(profile, revisions)[r.name] = numberValue(*revisions::stepUp(r, currentRevision(profile, r)));
  profile[revisionPointsBalance] = balance - 1;
  return true;
}

bool lowerRevision(nlohmann::json& profile, const revisions::Detail& r) {
  if (!profile.is_object() || !canLowerRevision(profile, r)) return false;
  const long long balance = revisionPoints(profile);
  mapOf(profile, revisions)[r.name] = numberValue(*revisions::stepDown(r, currentRevision(profile, r)));
  profile[revisionPointsBalance] = balance + 1;
  return true;
}

// Read from the award table itself, so the hint and the points a level-up pays never disagree.
std::string nextPerkAwardHint(long long level) {
  for (long long next = std::max(level, 0LL) + 1; next <= S_MaxLevel; ++next)
    if (auto points = levelPerkPoints(static_cast<int>(next)))
      return (*points == 2 ? "(next two at level " : "(next at level ") + std::to_string(next) + ")";
  return "";
}

std::string nextRevisionAwardHint(long long level) {
  if (level >= S_MaxLevel) return "";
  return "(next at level " + std::to_string(level + 1) + ")";
}

}  // namespace lintrel::virariviprofile
