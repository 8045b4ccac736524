#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.multiplayer.topranked": the current profile's revisions in the revisions
// screen's layout, its arrows never dimmed; a step past a limit does nothing. No screen leads here.
void registerTopRankedScene(eng::App& app);

}  // namespace lintrel
