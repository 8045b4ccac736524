#pragma once
#include <cstdint>

namespace eng {
class App;
}

namespace lintrel {

// The wait before the intermission asks the ad network for its ad, and from that request to the
// moment Continue shows.
inline constexpr std::int64_t kIntermissionAdDelayMs = 3000;
inline constexpr std::int64_t kIntermissionContinueDelayMs = 1500;
inline constexpr std::int64_t kIntermissionLeaveMs = 200;

// Registers "qplayinterstitial", the screen between quick-play games that shows one ad in the free
// edition and passes straight on to the Challenge Modes in the Pro edition.
void registerQuickPlayInterstitial(eng::App& app);

}  // namespace lintrel
