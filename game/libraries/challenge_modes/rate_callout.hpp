#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace lintrel {

// How long page 1 waits after it begins to appear before it asks for the rate-the-app callout.
inline constexpr std::int64_t kRateCalloutDelayMs = 300;

// Whether page 1 asks the player to rate the game: not once the store link was followed, and only
// after the third finished quick-play game or a tenth one (10, 20, 30 ...). A document without the
// count reads as one game, which asks nothing.
bool rateCalloutDue(const nlohmann::json& globalsDoc);

}  // namespace lintrel
