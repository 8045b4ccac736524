#pragma once
// Experience given to a profile, with the level it may raise, without writing it: for a caller that
// writes the profile in one step with the rest of its booking.
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace lintrel {

// Raises the profile one level when its experience has reached the next; true when it did.
bool raiseLevelOnce(ProfileRecord& profile);
void gainExperience(ProfileRecord& profile, long long amount);
// Per cent of the way from a level's start to the next level, 0 to 100, for a level bar: a stored
// count may stand anywhere in its range.
int levelProgressPercent(long long experienceForLevel, long long level);

}  // namespace lintrel
