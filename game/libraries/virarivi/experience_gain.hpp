#pragma once
// Experience given to a profile, with the level it may raise, without writing it: for a caller that
// writes the profile in one step with the rest of its booking.
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace lintrel {

// Raises the profile one level when its experience has reached the next; true when it did.
bool raiseLevelOnce(ProfileRecord& profile);
void gainExperience(ProfileRecord& profile, long long amount);

}  // namespace lintrel
