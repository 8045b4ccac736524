#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/libraries/virarivigame/game_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

// What the history writes under "Game Type: " for a record: "Solo", or for a match "Casual" or
// "Ranked" with its kind (" Death Match", " Best of Three", ...).
std::string historyGameType(const GameRecord& record);

// Registers "virarivi.gamehistory", the current profile's stored games one page at a time.
void registerGameHistoryScene(eng::App& app);

}  // namespace lintrel
