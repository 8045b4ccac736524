#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Challenge Mode: Expert, scene "playexpert".
void registerPlayExpertScene(eng::App& app);
}  // namespace lintrel
