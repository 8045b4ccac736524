// Counts and figures of stored documents at the ends of the range: a game, an abandoned match or a
// finished challenge game moves them no further, and nothing wraps.
#include <gtest/gtest.h>

#include <climits>

#include "game/board/play_exit.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virarivigame/record.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;
namespace vp = lintrel::virariviprofile;
namespace vg = lintrel::virarivigame;

// Plants the figures at LLONG_MAX, books one game, then runs the start check, and reads the
// profile back after both. A plain add to a planted figure would be signed overflow, so the
// checked ones must come back exactly as planted.
TEST(StoredCounts, AProfileAtTheTopOfTheRangeBooksAGameWithoutWrapping) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  lib.newProfile("Ada", "", BadgeItem{});
  lib.setCurrentProfile("Ada");
  json p = lib.getProfile("Ada")->toJson();
  for (const char* key : {vp::level, vp::experienceForLevel, vp::cumulativeExperience, vp::gamesPlayed,
                          vp::gamesPlayedThisLevel, vp::soloGamesPlayed, vp::totalPoints, vp::highestScore,
                          vp::multiplayerGamesLost})
    p[key] = LLONG_MAX;
  lib.saveProfile(p);
  json g = testing_support::storedGlobals(lib);
  g[globals::rewardPointBalance] = LLONG_MAX;
  g[globals::rpEarned] = LLONG_MAX;
  // This flag stands for a match left unfinished. The start check after the game deals with it,
  // which is why multiplayerGamesLost is planted at the top and checked too.
  g[globals::multiplayerInProgress] = true;
  testing_support::plantGlobals(lib, g);
  // Both scores are at the top, so even their sum would overflow before it reached a total.
  json game = {{vg::gameType, S_soloGameType}, {vg::preliminaryScore, LLONG_MAX}, {vg::bonusDropScore, LLONG_MAX}};
  lib.completeProfileGame("Ada", game);
  lib.gameStartCheck();
  const json after = lib.getProfile("Ada")->toJson();
  for (const char* key : {vp::level, vp::cumulativeExperience, vp::gamesPlayed, vp::soloGamesPlayed, vp::totalPoints,
                          vp::multiplayerGamesLost})
    EXPECT_EQ(after[key], LLONG_MAX) << key;
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::rewardPointBalance], LLONG_MAX);
}

TEST(StoredCounts, ChallengeGamesAndRecordFiguresStopAtTheEnds) {
  gametest::TestDevice device;
  auto& lib = device.lib();
  json g = testing_support::storedGlobals(lib);
  g[globals::quickPlayGames] = LLONG_MAX;
  testing_support::plantGlobals(lib, g);
  // The new count is both returned and stored, so both have to stop at the end.
  EXPECT_EQ(countQuickPlayGame(*device.app), LLONG_MAX);
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::quickPlayGames], LLONG_MAX);

  struct Case {
    json record;
    long long score, seconds, bonusSeconds;
  };
  // Each row fills the fields of one figure and expects 0 for the other two. LLONG_MAX plus 1 and
  // LLONG_MAX minus LLONG_MIN do not fit a long long, and casting 1e300 to one is undefined, so
  // these stop at an end. The last row, 13 read as 3, is an ordinary value that no end touches.
  for (const Case& c : {Case{{{vg::preliminaryScore, LLONG_MAX}, {vg::bonusDropScore, 1}}, LLONG_MAX, 0, 0},
                        Case{{{vg::endTimestamp, LLONG_MAX}, {vg::startTimestamp, LLONG_MIN}}, 0, LLONG_MAX, 0},
                        Case{{{vg::bonusTimeGained, 1e300}}, 0, 0, LLONG_MAX},
                        Case{{{vg::bonusTimeGained, -1e300}}, 0, 0, LLONG_MIN},
                        Case{{{vg::bonusTimeGained, 13}}, 0, 0, 3}}) {
    SCOPED_TRACE(c.record.dump());
    EXPECT_EQ(vg::finalScore(c.record), c.score);
    EXPECT_EQ(vg::lengthSeconds(c.record), c.seconds);
    EXPECT_EQ(vg::bonusSeconds(c.record), c.bonusSeconds);
  }
}

}  // namespace
