/*
 * Spends and refunds a profile's perk and revision points, and words the hints about the next
 * award. Each change first asks its matching check, then edits the profile in memory and moves the
 * balance by one point; a refused change returns false and leaves the profile untouched. Saving
 * the profile is left to the caller.
 */
#include "game/libraries/virariviprofile/point_spending.hpp"

#include <algorithm>

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"

namespace lintrel::virariviprofile {

// A negative stored balance reads as 0. The spending code starts from this reading, so a refund on
// a stored -4 gives 1, not -3.
long long perkPoints(const ProfileRecord& profile) { return std::max(0LL, profile.perkPointsBalance); }
long long revisionPoints(const ProfileRecord& profile) { return std::max(0LL, profile.revisionPointsBalance); }

bool canSwitchPerkOn(const ProfileRecord& profile, const char* perk) {
  return !profile.perkOn(perk) && perkPoints(profile) >= 1;
}

// A perk already on is refused, so a repeated call cannot take a second point.
bool switchPerkOn(ProfileRecord& profile, const char* perk) {
  if (!canSwitchPerkOn(profile, perk)) return false;
  profile.perks[perk] = 1;
  profile.perkPointsBalance = perkPoints(profile) - 1;
  return true;
}

bool switchPerkOff(ProfileRecord& profile, const char* perk) {
  if (!profile.perkOn(perk)) return false;
  // Stored as 0 and not erased. The check above lets only a perk that is on pay its point back.
  profile.perks[perk] = 0;
  profile.perkPointsBalance = eng::saturatingAdd(perkPoints(profile), 1);
  return true;
}

// A revision never stored takes its default. The result is held within the caps, which need lowcap
// <= highcap: with caps 0 and 10, a stored 14 reads as 10.
double currentRevision(const ProfileRecord& profile, const revisions::Detail& r) {
  const double v = profile.revisionValue(r.name).value_or(r.defaultValue);
  return std::clamp(std::max(v, 0.0), r.lowcap, r.highcap);
}

bool canRaiseRevision(const ProfileRecord& profile, const revisions::Detail& r) {
  return revisionPoints(profile) >= 1 && revisions::stepUp(r, currentRevision(profile, r)).has_value();
}

bool canLowerRevision(const ProfileRecord& profile, const revisions::Detail& r) {
  return revisions::stepDown(r, currentRevision(profile, r)).has_value();
}

bool raiseRevision(ProfileRecord& profile, const revisions::Detail& r) {
  if (!canRaiseRevision(profile, r)) return false;
  // The check has just found a step from this same value, so the optional can be dereferenced. The
  // step starts from the capped value, so an out-of-range stored one is replaced too.
  profile.revisions[r.name] = *revisions::stepUp(r, currentRevision(profile, r));
  profile.revisionPointsBalance = revisionPoints(profile) - 1;
  return true;
}

// Needs no points in hand, only a step below the current value, and gives one point back.
bool lowerRevision(ProfileRecord& profile, const revisions::Detail& r) {
  if (!canLowerRevision(profile, r)) return false;
  profile.revisions[r.name] = *revisions::stepDown(r, currentRevision(profile, r));
  profile.revisionPointsBalance = eng::saturatingAdd(revisionPoints(profile), 1);
  return true;
}

// Read from the award table itself, so the hint and the points a level-up pays never disagree.
std::string nextPerkAwardHint(long long level) {
  // Clamped first: a damaged stored level at the top of the range must not wrap when stepped.
  for (long long next = std::clamp(level, 0LL, static_cast<long long>(S_MaxLevel)) + 1; next <= S_MaxLevel; ++next)
    if (auto points = levelPerkPoints(static_cast<int>(next)))
      return (*points == 2 ? "(next two at level " : "(next at level ") + std::to_string(next) + ")";
  // Reached when no later level pays a perk point. Before that, level 7 gives "(next at level 12)"
  // and level 12 gives "(next two at level 20)".
  return "";
}

std::string nextRevisionAwardHint(long long stored) {
  // From the level as shown: a damaged stored level below the first names level 2, not a negative one.
  const long long level = shownLevel(stored);
  // Adding one is enough below the top because levelRevisionPoints pays at every level from 2 to
  // S_MaxLevel: level 4 names level 5.
  if (level >= S_MaxLevel) return "";
  return "(next at level " + std::to_string(level + 1) + ")";
}

}  // namespace lintrel::virariviprofile
