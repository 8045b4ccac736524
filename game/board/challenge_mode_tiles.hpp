#pragma once
#include <string>
#include <vector>

#include "game/libraries/challenge_modes/challenge_modes.hpp"

namespace lintrel {

// `challengeModes`: the modes of the board table that have a tile, in their order on the two pages.
// A tile's label is its mode's name (with "*" when difficult), its picture "quick_play_" + the share
// key + ".png", and it opens its mode's scene.
const std::vector<ChallengeMode>& challengeModes();
// The modes of one page, by slot.
std::vector<const ChallengeMode*> modesOnPage(int page);
// The board scenes of one page's tiles, which the page purges so that a board is always built afresh.
std::vector<std::string> boardScenesOfPage(int page);

}  // namespace lintrel
