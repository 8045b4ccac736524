#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Timed Patterns, scene "playpatterns": entered again only by its own pause menu's Restart.
void registerPlayPatternsScene(eng::App& app);
}  // namespace lintrel
