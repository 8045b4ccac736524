#pragma once

namespace eng {
class App;
}

namespace lintrel {

// The career board "virarivi.playvirarivi": the board scene with the career's settings, made afresh
// for every game from the current profile.
void registerPlayViraviviScene(eng::App& app);

}  // namespace lintrel
