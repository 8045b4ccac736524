#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/board/career/career_game.hpp"
#include "game/board/play_mode.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The points of the career board, from the profile's level factor in whole hundredths (each value
// is its base x percent / 100, rounded down); a circle of a player's clear is worth a tenth less,
// rounded down again, while Smart Assist is on.
struct CareerPoints {
  int perPiece = 200;
  int perDropPiece = 50;
  int perBonusStagePiece = 50;
  int perEmptyCell = 100;
};
CareerPoints careerPoints(int levelPercent, bool smartAssistOn);
int careerPointsPerPiece(int levelPercent, bool smartAssistOn);

struct NextGameBonus;
struct GlobalsRecord;

// What the game takes of the next-game bonuses (takeNextGameBonuses) and of the double experience
// still running.
CareerBonuses careerBonuses(const std::vector<const NextGameBonus*>& taken, const GlobalsRecord& globals);

// Smart Assist is on unless the globals say helperEnabled false.
bool smartAssistOn(const GlobalsRecord& globals);

// The career board for one game of the current profile: Classic's board with the career's points,
// a refill of plain circles and no bombs, the profile's perks and revisions on the clock, the drop
// and the Bonus Stage, an empty-cell bonus at every drop, and the career's own scene extra: the
// record, Smart Assist, the booking and the end panel.
PlayMode careerPlayMode(eng::App& app);
// The same from a given profile and globals (tests build boards without a device), with the bonuses
// waiting in them.
PlayMode careerPlayMode(const ProfileRecord& profile, const GlobalsRecord& globals, int playTicks);
PlayMode careerPlayMode(const ProfileRecord& profile, const GlobalsRecord& globals, int playTicks,
                        const CareerBonuses& bonuses);

}  // namespace lintrel
