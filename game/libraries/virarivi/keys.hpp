#pragma once
#include "game/libraries/key_table.hpp"

namespace lintrel {

// Keys of the globals document. Code never spells a key string itself.
namespace globals {
LINTREL_KEY(rewardPointBalance)
LINTREL_KEY(rpEarned)
LINTREL_KEY(edition)
LINTREL_KEY(boosts)
inline constexpr const char* premiumBadges = "badges";  // the one entry stored under another name
LINTREL_KEY(zynCapBalance)
LINTREL_KEY(activeExpBonusGamesRemaining)
LINTREL_KEY(speedrunThisGame)
LINTREL_KEY(powerupThisGame)
LINTREL_KEY(shuffleThisGame)
LINTREL_KEY(multiplayerInProgress)
LINTREL_KEY(multiplayerInProgressOppElo)
LINTREL_KEY(installTime)
LINTREL_KEY(videoAdCooldown)
LINTREL_KEY(wallAdCooldown)
LINTREL_KEY(buyZynCaps)    // never stored: the store's globalsKey of the 50-caps pack
LINTREL_KEY(buyTwoXBoost)  // never stored: the store's globalsKey of the one-week 100 % boost
LINTREL_KEY(soundEnabled)
LINTREL_KEY(musicEnabled)
LINTREL_KEY(playedIntro)
LINTREL_KEY(seenIntro)
LINTREL_KEY(seenControlsTooltips)
LINTREL_KEY(helperEnabled)
LINTREL_KEY(helperTooltipDisabled)
LINTREL_KEY(clickedRating)
LINTREL_KEY(clickedShare)
LINTREL_KEY(quickPlayGames)
LINTREL_KEY(currentBGPack)
LINTREL_KEY(bgPacks)
LINTREL_KEY(autoConnect)
// The token itself never stays in the document: it lives in the credentials store (see
// Virarivi::setFacebookAccessToken); the key is kept to find and move a value an older build wrote.
LINTREL_KEY(facebookAccessToken)
LINTREL_KEY(facebookAccessTokenExpiresOn)
LINTREL_KEY(isFacebookTokenFresh)
LINTREL_KEY(newsSeen)
LINTREL_KEY(newsCurrentId)
LINTREL_KEY(newsCurrentTitle)
LINTREL_KEY(newsCurrentText)
LINTREL_KEY(newsCurrentAction)
LINTREL_KEY(newsCurrentTarget)
LINTREL_KEY(newsCurrentLinkText)
// Beside the table: the purchase and reward-point statement.
LINTREL_KEY(transactions)
// Beside the table: a profile change booked with this document but not yet in the profile and
// history documents (see Virarivi::saveWithProfile).
LINTREL_KEY(pendingProfileSave)
// Beside the table: the fee a match took at Join Game, to pay back should it never start (see
// Virarivi::takeMatchFee).
LINTREL_KEY(matchFeeToRefund)
}  // namespace globals

// Player tags sent to the push service; each value is the tag's name.
namespace tags {
LINTREL_KEY(quickPlayGames)
LINTREL_KEY(careerGamesPlayed)
LINTREL_KEY(careerLevel)
LINTREL_KEY(zynCapBalance)
LINTREL_KEY(playedCareerIntro)
LINTREL_KEY(sharedLeaderboard)
LINTREL_KEY(sharedFacebook)
LINTREL_KEY(facebookLogin)
LINTREL_KEY(visitedExtrasStore)
LINTREL_KEY(playedSlots)
LINTREL_KEY(buildTag)  // named in the table, never sent
}  // namespace tags

// Fields of a BoostRecord: a bought boost in the globals list boosts.
namespace boostRecord {
LINTREL_KEY(boosttype)   // "experience" or "points"
LINTREL_KEY(boostvalue)  // the factor: 0.5 or 1
LINTREL_KEY(duration)    // seconds
LINTREL_KEY(startTime)   // whole seconds of the device clock
LINTREL_KEY(disabled)    // counts only when exactly false
}  // namespace boostRecord

// Fields of a TransactionRecord: one line of the globals list transactions.
namespace transactionRecord {
LINTREL_KEY(date)
LINTREL_KEY(productIdentifier)
LINTREL_KEY(receipt)
LINTREL_KEY(transactionIdentifier)
LINTREL_KEY(amount)
LINTREL_KEY(previousRewardPointBalance)
LINTREL_KEY(postRewardPointsBalance)
LINTREL_KEY(iapUsed)
LINTREL_KEY(rewardPointsUsed)
LINTREL_KEY(productName)
}  // namespace transactionRecord

}  // namespace lintrel
