#pragma once

namespace eng {
class App;
}

namespace lintrel {
// The boards built on Colorless: "playcolorless", "playspeedrun", "playendless" and the second glue
// board "playglue2".
void registerColorlessScenes(eng::App& app);
}  // namespace lintrel
