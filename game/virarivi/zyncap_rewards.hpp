#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

struct GlobalsRecord;

// The advertising rewards' bookkeeping, shared by the video and the wall screens.

// An offer's cooldown mark in the globals: videoAdCooldown or wallAdCooldown.
using CooldownMark = std::optional<long long> GlobalsRecord::*;

// Credits the caps with the earned sound and moves the offer's cooldown mark to now +
// `cooldownSeconds`.
void payAdReward(eng::App& app, long long caps, CooldownMark cooldown, int cooldownSeconds);

// Seconds until the offer's mark; 0 or less means open. An absent mark counts as 0.
std::int64_t secondsUntilOpen(eng::App& app, CooldownMark cooldown);

// "Available: Now!" while open, else "Available: 40 minutes" (to the nearest minute, halves up).
std::string availabilityText(std::int64_t remainingSeconds);

// What a completed view of so many seconds pays: to the nearest second, at most 15.
long long videoReward(double secondsWatched);

}  // namespace lintrel
