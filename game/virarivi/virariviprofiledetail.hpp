#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.virariviprofiledetail": the current profile's figures and level progress, its
// Revisions, Perks and Change Badge doors, and the auto-connect check box.
void registerProfileDetailScene(eng::App& app);

}  // namespace lintrel
