#pragma once
#include <string>

#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace lintrel::virariviprofile {

// Spending and refunding a profile's perk and revision points. Every operation checks its own
// limits, so no sequence of calls spends a point the profile lacks or moves a value past a cap;
// each returns false and leaves the profile untouched when it refuses.

// The unspent points.
long long perkPoints(const ProfileRecord& profile);
long long revisionPoints(const ProfileRecord& profile);

bool canSwitchPerkOn(const ProfileRecord& profile, const char* perk);
bool switchPerkOn(ProfileRecord& profile, const char* perk);   // perks[perk] = 1, one point spent
bool switchPerkOff(ProfileRecord& profile, const char* perk);  // perks[perk] = 0, the point back

// The value the game plays with: absent is the default, a stored value is held within the caps.
double currentRevision(const ProfileRecord& profile, const revisions::Detail& revision);
bool canRaiseRevision(const ProfileRecord& profile, const revisions::Detail& revision);
bool canLowerRevision(const ProfileRecord& profile, const revisions::Detail& revision);
bool raiseRevision(ProfileRecord& profile, const revisions::Detail& revision);  // one step, one point
bool lowerRevision(ProfileRecord& profile, const revisions::Detail& revision);  // one step back, the point back

// What the points lines say of the next award: "(next at level 7)", or empty past the last.
std::string nextPerkAwardHint(long long level);
std::string nextRevisionAwardHint(long long level);

}  // namespace lintrel::virariviprofile
