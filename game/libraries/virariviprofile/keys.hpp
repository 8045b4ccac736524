#pragma once
#include "game/libraries/key_table.hpp"

namespace lintrel::virariviprofile {

// Fields of a career profile, stored under their own names in profiles.json.
LINTREL_KEY(name)
LINTREL_KEY(current)  // the text "true" or "false", never a boolean
LINTREL_KEY(multiplayerId)
LINTREL_KEY(dateCreated)
LINTREL_KEY(level)
LINTREL_KEY(cumulativeExperience)
LINTREL_KEY(experienceForLevel)
LINTREL_KEY(previousLevelExperience)
LINTREL_KEY(gamesPlayed)
LINTREL_KEY(gamesPlayedThisLevel)
LINTREL_KEY(soloGamesPlayed)
LINTREL_KEY(multiplayerGamesPlayed)
LINTREL_KEY(multiplayerGamesWon)
LINTREL_KEY(multiplayerGamesLost)
LINTREL_KEY(highestScore)
LINTREL_KEY(lowestScore)
LINTREL_KEY(totalPoints)
LINTREL_KEY(eloRating)
LINTREL_KEY(revisionPointsBalance)
LINTREL_KEY(perkPointsBalance)
LINTREL_KEY(revisions)
LINTREL_KEY(perks)
LINTREL_KEY(currentBadge)
LINTREL_KEY(currentBadgeOver)
LINTREL_KEY(currentBadgeSmall)
LINTREL_KEY(currentBadgeSmallOver)
// A per-profile reward-point balance the store's balance panel shows; nothing writes it (the one
// balance is in the globals document), so a profile reads as 0.
LINTREL_KEY(rewardPointsBalance)

}  // namespace lintrel::virariviprofile
