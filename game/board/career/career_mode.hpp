#pragma once
#include <nlohmann/json_fwd.hpp>

#include "game/board/play_mode.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The points of the career board, from the profile's level factor; a circle of a player's clear is
// worth a tenth less while Smart Assist is on.
struct CareerPoints {
  int perPiece = 200;
  int perDropPiece = 50;
  int perBonusStagePiece = 50;
  int perEmptyCell = 100;
};
CareerPoints careerPoints(double levelFactor, bool smartAssistOn);
int careerPointsPerPiece(double levelFactor, bool smartAssistOn);

// Smart Assist is on unless the globals say helperEnabled false.
bool smartAssistOn(const nlohmann::json& globals);

// The career board for one game of the current profile: Classic's board with the career's points,
// a refill of plain circles and no bombs, the profile's perks and revisions on the clock, the drop
// and the Bonus Stage, an empty-cell bonus at every drop, and the career's own scene extra: the
// record, Smart Assist, the booking and the end panel.
PlayMode careerPlayMode(eng::App& app);
// The same from a given profile and globals document (tests build boards without a device).
PlayMode careerPlayMode(const nlohmann::json& profile, const nlohmann::json& globals, int playTicks);

}  // namespace lintrel
