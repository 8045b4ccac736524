#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Challenge Mode: Patterns, scene "playpatternsendless": no clock, the pause menu's Finish ends it.
void registerPlayPatternsEndlessScene(eng::App& app);
}  // namespace lintrel
