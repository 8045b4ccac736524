#pragma once

namespace eng {
class App;
}

namespace lintrel {
// A small scene of draggable pieces and an alert button, shown until the menu exists.
void registerDemoScene(eng::App& app);
}  // namespace lintrel
