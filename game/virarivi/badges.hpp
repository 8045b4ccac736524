#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.badges": the current profile's badge carousel and the owned background
// packs; Save stores the badge in the profile and the pack in the globals document.
void registerBadgesScene(eng::App& app);

}  // namespace lintrel
