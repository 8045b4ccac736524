#pragma once
#include <string>

#include "game/libraries/virarivi/boost_record.hpp"

namespace eng {
class App;
}

namespace lintrel {

// A boost's line on Choose Profile: "50% Experience, expires Jan 08 12:00 AM" (local time), or
// nothing for a boost of another kind.
std::string activeBoostLine(const BoostRecord& boost);

// Registers "virarivi.virariviprofiles", the profile switcher: up to three profile tiles with the
// current one marked, the "New" tile and the boosts active for the whole app.
void registerChooseProfileScene(eng::App& app);

}  // namespace lintrel
