#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Registers every scene of the game under its key.
void registerScenes(eng::App& app);
// The scene start-up shows first.
const char* firstSceneKey(eng::App& app);
}  // namespace lintrel
