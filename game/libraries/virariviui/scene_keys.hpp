#pragma once

namespace lintrel::scenes {

// Keys of the screens the shell's doors lead to. A key with no scene registered under it yet is a
// door that logs an error and stays where it is.
inline constexpr const char* menu = "menu";
inline constexpr const char* modes = "modes";
inline constexpr const char* scores = "scores";
inline constexpr const char* classicintro = "classicintro";
inline constexpr const char* ourgames = "ourgames";
inline constexpr const char* kredits = "kredits";
inline constexpr const char* careerHome = "virarivi.virariviplaytype";
inline constexpr const char* chooseProfile = "virarivi.virariviprofiles";
inline constexpr const char* newProfile = "virarivi.newvirariviprofile";
inline constexpr const char* profileDetail = "virarivi.virariviprofiledetail";
inline constexpr const char* rewardStoreHome = "virarivi.rewardstore.rewardstorehome";
inline constexpr const char* useZynCaps = "virarivi.usezyncaps";
inline constexpr const char* slots = "virarivi.slots";
inline constexpr const char* getZynCaps = "virarivi.getzyncaps";
inline constexpr const char* videoAd = "virarivi.videoad";
inline constexpr const char* wallAd = "virarivi.wallad";
inline constexpr const char* facebookShare = "virarivi.multiplayer.facebook";
inline constexpr const char* matchGameType = "virarivi.multiplayer.multiplaytype";
// The screens around a career game.
inline constexpr const char* careerBoard = "virarivi.playvirarivi";
inline constexpr const char* careerIntermission = "virarivi.interstitial";
inline constexpr const char* careerSummary = "virarivi.gamesummary";
inline constexpr const char* gameHistory = "virarivi.gamehistory";
inline constexpr const char* opponentSummary = "virarivi.opponentsummary";
inline constexpr const char* betweenTurns = "virarivi.betweenturns";
inline constexpr const char* purchaseHistory = "virarivi.rewardstore.transactions";
// The screens that spend a profile's points.
inline constexpr const char* perks = "virarivi.perks";
inline constexpr const char* revisions = "virarivi.revisions";
inline constexpr const char* badges = "virarivi.badges";
inline constexpr const char* top10s = "virarivi.top10s";
inline constexpr const char* topRanked = "virarivi.multiplayer.topranked";

}  // namespace lintrel::scenes
