#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/libraries/virarivigame/game_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The first opponent's rating as the opponent summary shows it: the rating after the match with its
// change in brackets for a rated match settled by this device, else the card's rating.
std::string opponentRatingText(const GameRecord& record);

// Registers "virarivi.opponentsummary", the opponent's side of a match from the career history.
void registerOpponentSummaryScene(eng::App& app);

}  // namespace lintrel
