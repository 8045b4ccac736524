/*
 * Turns one stored profile into a record and back while keeping what the game does not know.
 * Reading takes the plain values through a field table and the optionals and maps by hand; absent_
 * collects known keys the entry lacked and unknown_ holds the foreign ones. Writing starts from
 * unknown_ and lays the known fields over it. Both directions share kFields, so a field added
 * there is read and written alike.
 */
#include "game/libraries/virariviprofile/profile_record.hpp"

#include <climits>
#include <cmath>

#include "engine/system/record_fields.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/field_table.hpp"
#include "game/libraries/virariviprofile/keys.hpp"

namespace lintrel {

namespace vp = virariviprofile;

namespace {

// The plain fields; the others are read and written by hand below.
const StoredField<ProfileRecord> kFields[] = {
    {vp::name, nullptr, 0, &ProfileRecord::name},
    {vp::multiplayerId, nullptr, 0, &ProfileRecord::multiplayerId},
    {vp::dateCreated, nullptr, 0, &ProfileRecord::dateCreated},
    {vp::level, &ProfileRecord::level, 1},
    {vp::cumulativeExperience, &ProfileRecord::cumulativeExperience, 0},
    {vp::experienceForLevel, &ProfileRecord::experienceForLevel, 0},
    {vp::gamesPlayed, &ProfileRecord::gamesPlayed, 0},
    {vp::gamesPlayedThisLevel, &ProfileRecord::gamesPlayedThisLevel, 0},
    {vp::soloGamesPlayed, &ProfileRecord::soloGamesPlayed, 0},
    {vp::multiplayerGamesPlayed, &ProfileRecord::multiplayerGamesPlayed, 0},
    {vp::multiplayerGamesWon, &ProfileRecord::multiplayerGamesWon, 0},
    {vp::multiplayerGamesLost, &ProfileRecord::multiplayerGamesLost, 0},
    {vp::highestScore, &ProfileRecord::highestScore, 0},
    {vp::lowestScore, &ProfileRecord::lowestScore, LLONG_MIN},
    {vp::totalPoints, &ProfileRecord::totalPoints, 0},
    {vp::eloRating, &ProfileRecord::eloRating, LLONG_MIN},
    {vp::revisionPointsBalance, &ProfileRecord::revisionPointsBalance, 0},
    {vp::perkPointsBalance, &ProfileRecord::perkPointsBalance, 0},
    {vp::currentBadge, nullptr, 0, &ProfileRecord::currentBadge},
    {vp::currentBadgeOver, nullptr, 0, &ProfileRecord::currentBadgeOver},
    {vp::currentBadgeSmall, nullptr, 0, &ProfileRecord::currentBadgeSmall},
    {vp::currentBadgeSmallOver, nullptr, 0, &ProfileRecord::currentBadgeSmallOver},
    {vp::rewardPointsBalance, &ProfileRecord::rewardPointsBalance, 0},
};
// A field handled by hand must be listed here, or its stored value would also land in unknown_ and
// reappear in toJson after the field was cleared.
const char* const kOtherFields[] = {vp::current, vp::previousLevelExperience, vp::revisions, vp::perks};

bool known(const std::string& key) {
  if (inFieldTable(kFields, key)) return true;
  for (const char* k : kOtherFields)
    if (key == k) return true;
  return false;
}

// A map of names to numbers; an entry that is not a number is dropped.
std::map<std::string, double> numbersIn(eng::FieldReader& f, const char* key) {
  std::map<std::string, double> out;
  const nlohmann::json* map = f.object(key);
  // Without a map to read the result is empty; from notes separately whether the key was missing.
  if (!map) return out;
  for (const auto& [name, value] : map->items()) {
    if (value.is_number() && std::isfinite(value.get<double>())) out[name] = value.get<double>();
    else f.lose(std::string(key) + "." + name + ": not a number, dropped");
  }
  return out;
}

nlohmann::json numbersOut(const std::map<std::string, double>& map) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, value] : map) out[name] = numberValue(value);
  return out;
}

}  // namespace

std::optional<ProfileRecord> ProfileRecord::from(const nlohmann::json& entry, const std::string& where,
                                                 eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  if (!f.isRecord()) {
    // The entry's reader ends with this call, so its notes have to reach the document on this path
    // too.
    document.absorb(f);
    return std::nullopt;
  }
  ProfileRecord r;
  readFieldTable(kFields, f, r, r.absent_);
  r.current = f.optionalText(vp::current);
  r.previousLevelExperience = f.optionalWhole(vp::previousLevelExperience, 0);
  // The maps are not in kFields, so their absence is noted here; otherwise toJson would add empty
  // maps to a record stored without them.
  for (const char* key : {vp::revisions, vp::perks})
    if (!f.has(key)) r.absent_.insert(key);
  r.revisions = numbersIn(f, vp::revisions);
  r.perks = numbersIn(f, vp::perks);
  r.unknown_ = f.otherFields(known);
  document.absorb(f);
  return r;
}

ProfileRecord ProfileRecord::fromStored(const nlohmann::json& stored) {
  return recordOnItsOwn<ProfileRecord>(stored, "profile");
}

nlohmann::json ProfileRecord::toJson() const {
  nlohmann::json out = unknown_;
  writeFieldTable(kFields, *this, absent_, out);
  // The two optionals carry their own absence and need no entry in absent_.
  if (current) out[vp::current] = *current;
  if (previousLevelExperience) out[vp::previousLevelExperience] = *previousLevelExperience;
  // A map the record was stored with is written even when empty; one it lacked appears only once
  // it holds an entry.
  if (!absent_.contains(vp::revisions) || !revisions.empty()) out[vp::revisions] = numbersOut(revisions);
  if (!absent_.contains(vp::perks) || !perks.empty()) out[vp::perks] = numbersOut(perks);
  return out;
}

bool ProfileRecord::perkOn(const char* perk) const {
  auto it = perks.find(perk);
  // Just the exact value 1 is on: a missing perk, 0 and 2 all read as off.
  return it != perks.end() && it->second == 1;
}

std::optional<double> ProfileRecord::revisionValue(const char* revision) const {
  auto it = revisions.find(revision);
  // Nothing is returned for a missing revision, which keeps it distinct from one stored as 0.
  return it == revisions.end() ? std::nullopt : std::optional<double>(it->second);
}

}  // namespace lintrel
