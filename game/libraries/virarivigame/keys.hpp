#pragma once
#include "game/libraries/key_table.hpp"

namespace lintrel::virarivigame {

// Fields of a career game record: the JSON keys in the history and in room chat. A record's final
// score is preliminaryScore + bonusDropScore; its experience preliminaryExperience +
// bonusExperience + boostExperience; bonusTimeGained counts ticks of 200 ms.
LINTREL_KEY(gameType)
LINTREL_KEY(matchType)
LINTREL_KEY(preliminaryScore)
LINTREL_KEY(bonusDropScore)
LINTREL_KEY(preliminaryExperience)
LINTREL_KEY(bonusExperience)
LINTREL_KEY(startTimestamp)
LINTREL_KEY(endTimestamp)
LINTREL_KEY(bonusTimeGained)
LINTREL_KEY(pauseTime)  // reserved; never stored with a value
LINTREL_KEY(startTimeDate)
LINTREL_KEY(totalMoves)
LINTREL_KEY(doubleScores)
LINTREL_KEY(tripleScores)
LINTREL_KEY(quadScores)
LINTREL_KEY(pentaScores)
LINTREL_KEY(bombs)
LINTREL_KEY(rewardPoints)
LINTREL_KEY(bonusRewardPoints)
LINTREL_KEY(boostExperience)
LINTREL_KEY(boostRewardPoints)
LINTREL_KEY(matchDetails)  // reserved; never stored with a value
LINTREL_KEY(multiplayerUserId)
LINTREL_KEY(opponentDetails)
LINTREL_KEY(roomId)
LINTREL_KEY(roomOwner)
LINTREL_KEY(previousELO)
LINTREL_KEY(newELO)
LINTREL_KEY(opponents)
LINTREL_KEY(result)  // never stored: the profile counts wins and losses itself
// True when booking the game took the profile to a new level: the summary announces the level once,
// from this game, whatever experience the profile then holds toward the next one.
LINTREL_KEY(levelRaised)

}  // namespace lintrel::virarivigame
