/*
 * Hands the edition's settings to Virarivi, then its prize table to Slots; a null table leaves
 * Slots as it was.
 */
#include "game/main/edition.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/slots/slots.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

void applyEdition(eng::App& app, const Edition& edition) {
  app.module<Virarivi>().configure(edition.settings);
  if (edition.slotPrizes) app.module<Slots>().useTable(*edition.slotPrizes);
}

}  // namespace lintrel
