#pragma once

namespace eng {
class App;
}

namespace lintrel {
// The Classic board, scene "play".
void registerPlayScene(eng::App& app);
}  // namespace lintrel
