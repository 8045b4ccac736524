#pragma once
#include <vector>

#include "game/libraries/virariviprofile/badge_item.hpp"

namespace lintrel {
class Virarivi;
}

namespace lintrel::virariviprofile {

// The badges every player may wear, in the order the badge carousels show them; the first is the
// one a new profile gets when its player chooses none.
const std::vector<BadgeItem>& freeBadges();

// What a badge carousel offers: the premium badges the player owns (the globals list; entries
// without a picture are passed over), then the free badges. Never empty.
std::vector<BadgeItem> choosableBadges(Virarivi& lib);

}  // namespace lintrel::virariviprofile
