#pragma once
#include <vector>

#include "game/libraries/virariviprofile/badge_item.hpp"

namespace lintrel::virariviprofile {

// The badges every player may wear, in the order the badge carousels show them; the first is the
// one a new profile gets when its player chooses none.
const std::vector<BadgeItem>& freeBadges();

}  // namespace lintrel::virariviprofile
