#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Challenge Mode: Blocks, scene "playblocks".
void registerPlayBlocksScene(eng::App& app);
}  // namespace lintrel
