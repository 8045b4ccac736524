#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.newvirariviprofile": a name typed into a text field, one of four starting
// perks and a badge from the carousel make a new career profile, which becomes the current one.
void registerNewProfileScene(eng::App& app);

}  // namespace lintrel
