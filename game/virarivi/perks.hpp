#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.perks": the current profile's ten perks as check boxes, switched on with a
// perk point each and off for the point back.
void registerPerksScene(eng::App& app);

}  // namespace lintrel
