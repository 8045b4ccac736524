#pragma once

namespace eng {
class App;
}

namespace lintrel {
// The glue board, scene "playglue".
void registerPlayGlueScene(eng::App& app);
}  // namespace lintrel
