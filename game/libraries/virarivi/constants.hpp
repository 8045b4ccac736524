/*
 * Holds the fixed numbers and texts of the game rules and the names of the saved documents. Being
 * inline constexpr, each constant is one object shared by the files that include it. The only
 * logic is S_multiPlayers, which turns a game type's text into a player count and can run at
 * compile time.
 */
#pragma once
#include <string_view>

namespace lintrel {

// Rules shared by both editions.
inline constexpr int S_multiplayerGridX = 4;
inline constexpr int S_multiplayerGridY = 4;
inline constexpr int S_maxNamelength = 10;
inline constexpr int S_maxProfiles = 3;
inline constexpr int S_maxHistory = 50;
inline constexpr int S_MaxLevel = 40;
inline constexpr int S_expLevelMultiplier = 20000;
inline constexpr double S_expRatio_Game = 0.1;
inline constexpr double S_rewardRatio_Game = 0.0005;
inline constexpr double S_multiplayerExpMultiplier = 1.15;
inline constexpr double S_multiplayerPointMultiplier = 1.15;
inline constexpr const char* S_multiplayerWinResult = "win";
inline constexpr const char* S_multiplayerLossResult = "loss";
inline constexpr int S_newPlayerRating = 1000;
inline constexpr const char* S_defaultTheme = "Default";

// What a game record was played as.
inline constexpr const char* S_soloGameType = "solovirarivi";
inline constexpr const char* S_soloVersusGameType = "soloversus";
inline constexpr const char* S_multiplayerGameType = "multivirarivi";
inline constexpr const char* S_multiDeathMatch = "multideathmatch";
inline constexpr const char* S_multiBestThree = "multibestthree";
inline constexpr const char* S_multiBestFive = "multibestfive";
inline constexpr const char* S_multiBattleRoyale = "battleroyale";
inline constexpr const char* S_multiRankedBuyIn = "multirankedbuyin";
// These two are match types, not game types: S_multiPlayers answers 0 for both.
inline constexpr const char* S_casualMatchType = "casual";
inline constexpr const char* S_rankedMatchType = "ranked";

// Players a match of each multiplayer type takes; 0 for a type that is no match.
constexpr int S_multiPlayers(std::string_view gameType) {
  // The string_view parameter makes these comparisons go by content, not by pointer, so text read
  // from a stored record matches as well as the constants do.
  if (gameType == S_multiBattleRoyale) return 20;
  if (gameType == S_multiDeathMatch || gameType == S_multiBestThree || gameType == S_multiBestFive ||
      gameType == S_multiRankedBuyIn)
    return 2;
  // Solo types, "multivirarivi" and unknown or empty text all end here, so a caller must expect 0
  // before dividing by the count or filling seats.
  return 0;
}

// Documents in the documents folder.
inline constexpr const char* File_globals = "globals.json";
inline constexpr const char* File_profiles = "profiles.json";
inline constexpr const char* File_soloHistory = "solohistory.json";
inline constexpr const char* File_multiplayerHistory = "multihistory.json";

}  // namespace lintrel
