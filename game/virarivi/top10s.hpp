#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.top10s": the four career leaderboards of the game network; choosing one asks
// the network for its top ten and shows them.
void registerTop10sScene(eng::App& app);

}  // namespace lintrel
