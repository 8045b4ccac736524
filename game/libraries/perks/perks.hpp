#pragma once
#include <array>

#include "game/libraries/key_table.hpp"

namespace lintrel::perks {

// The perks a profile can own and switch on; a profile's perks map holds 1 under each one that is on.
LINTREL_KEY(bonusPoints)           // 2 % of the final score as extra score
LINTREL_KEY(bonusTime)             // 25 more ticks on the career clock
LINTREL_KEY(bonusExperience)       // 5 % more experience
LINTREL_KEY(extraBombChance)       // owned and shown, changes nothing in play
LINTREL_KEY(extraBonusDrop)        // a sixth Bonus Stage drop
LINTREL_KEY(bonusRewardPoints)     // 15 % more reward points
LINTREL_KEY(bigBonusRewardChance)  // owned and shown, changes nothing in play
LINTREL_KEY(bigBonusExpChance)     // owned and shown, changes nothing in play
LINTREL_KEY(multiExperienceBonus)  // 10 % more experience from match games
LINTREL_KEY(multiRewardPointBonus) // 15 % more reward points from match games

// In the order of the perks screen.
inline constexpr std::array<const char*, 10> all{bonusPoints,       bonusTime,          bonusExperience,
                                                 extraBombChance,   extraBonusDrop,     bonusRewardPoints,
                                                 bigBonusRewardChance, bigBonusExpChance, multiExperienceBonus,
                                                 multiRewardPointBonus};

}  // namespace lintrel::perks
