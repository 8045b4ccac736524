#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Registers "modes2", page 2 of the Challenge Modes, reached only from page 1.
void registerModes2Scene(eng::App& app);
}  // namespace lintrel
