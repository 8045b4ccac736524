#pragma once
#include <cstdint>

namespace eng {
class App;
}

namespace lintrel {

// The summary's timed steps, counted from its entry.
inline constexpr std::int64_t kSummaryCalloutDelayMs = 1000;
inline constexpr std::int64_t kSummaryPushRegisterMs = 10000;
inline constexpr std::int64_t kSummaryPushTagMs = 13000;

// Registers "virarivi.gamesummary", the figures of the career game just booked, with the share to
// the career leaderboard, the way back to the career home and the level-up notice.
void registerGameSummaryScene(eng::App& app);

}  // namespace lintrel
