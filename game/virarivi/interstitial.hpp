#pragma once

namespace eng {
class App;
}

namespace lintrel {

// Registers "virarivi.interstitial", the career's one intermission of an app session between a
// game and its summary: an interstitial ad in the free edition, a straight pass in the Pro edition.
void registerCareerInterstitialScene(eng::App& app);

}  // namespace lintrel
