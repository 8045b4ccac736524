#pragma once
#include "game/libraries/virariviui/intermission_ad.hpp"

namespace eng {
class App;
}

namespace lintrel {

// Registers "qplayinterstitial", the screen between quick-play games that shows one ad in the free
// edition and passes straight on to the Challenge Modes in the Pro edition.
void registerQuickPlayInterstitial(eng::App& app);

}  // namespace lintrel
