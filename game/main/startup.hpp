#pragma once

namespace eng {
class App;
}

namespace lintrel {

struct Edition;

// Registers every scene and runs the start-up sequence of the edition on a fresh App.
void startApp(eng::App& app, const Edition& edition);

}  // namespace lintrel
