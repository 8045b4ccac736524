#include "game/main/edition.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void applyEdition(eng::App& app, const Edition& edition) { app.module<Virarivi>().configure(edition.settings); }

}  // namespace lintrel
