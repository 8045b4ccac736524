#pragma once

namespace eng {
class App;
}

namespace lintrel {
// Challenge Modes Flux and Morph, scenes "playflux" and "playmorph".
void registerFluxMorphScenes(eng::App& app);
}  // namespace lintrel
