#pragma once
#include <algorithm>
#include <string>

#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"

namespace lintrel::virariviprofile {

// How the career screens show a stored profile. The profiles file is the device's to change: a
// stored name is shown as New Profile would have cut it when typed, and a stored level within the
// game's levels, 1 to S_MaxLevel.
inline std::string shownProfileName(const std::string& stored) { return cutProfileName(stored); }
inline long long shownLevel(long long stored) { return std::clamp<long long>(stored, 1, S_MaxLevel); }

}  // namespace lintrel::virariviprofile
