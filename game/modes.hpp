#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Registers "modes", page 1 of the Challenge Modes, where every quick-play board returns.
void registerModesScene(eng::App& app);
}  // namespace lintrel
