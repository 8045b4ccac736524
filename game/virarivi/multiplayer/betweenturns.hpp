#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.betweenturns": a black screen between two turns of a match, which removes the
// board scene as it is about to show and opens the board again, so that every turn is played on a
// board built from nothing.
void registerBetweenTurnsScene(eng::App& app);

}  // namespace lintrel
