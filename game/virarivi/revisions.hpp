#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.revisions": the current profile's six revisions, each raised one step for a
// revision point and lowered for the point back, within its caps.
void registerRevisionsScene(eng::App& app);

}  // namespace lintrel
