#pragma once
#include <cstdint>

namespace lintrel {

struct GlobalsRecord;

// How long page 1 waits after it begins to appear before it asks for the rate-the-app callout.
inline constexpr std::int64_t kRateCalloutDelayMs = 300;

// Whether page 1 asks the player to rate the game: not once the store link was followed, and only
// after the third finished quick-play game or a tenth one (10, 20, 30 ...). Globals without the
// count read as one game, which asks nothing.
bool rateCalloutDue(const GlobalsRecord& globals);

}  // namespace lintrel
