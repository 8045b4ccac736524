#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"

namespace lintrel::events {

// The four disturbances a match can send onto a career board, by the text they travel under.
inline constexpr const char* kAsteroid = "asteroid";
inline constexpr const char* kMeteors = "meteors";
inline constexpr const char* kAnomaly = "anomaly";
inline constexpr const char* kBlackhole = "blackhole";
bool isEventKind(const std::string& kind);

inline constexpr int maxEvents = 8;
inline constexpr int beginningBuffer = 30;  // no event in the first ticks of a game
inline constexpr int minBuffer = 20;        // the least distance between two event ticks
// The last tick an event may come at: ten before the end of the clock.
inline int endingBuffer(int normalModePlayTime) { return normalModePlayTime - 10; }

// The events of one match: board-clock tick (200 ms each) to event kind.
using EventSchedule = std::map<int, std::string>;

// maxEvents ticks from beginningBuffer to endingBuffer, any two at least minBuffer apart, in the
// order they were drawn. An end too close to the start for that many (a short test clock) gives
// the ticks it can.
std::vector<int> getMatchEvents(eng::Random& rng, int normalModePlayTime);
// A kind for each of those ticks, meteors and the asteroid twice as likely as the other two; in
// test mode only meteors. The match's owner draws it from the match seed right after seeding.
EventSchedule getEventsForMatch(eng::Random& rng, int normalModePlayTime, bool testMode);
// The same schedule on either device from the match seed alone: what the owner drew right after
// seeding its generator with it.
EventSchedule scheduleForMatchSeed(double seed, int normalModePlayTime, bool testMode);

// As the match record keeps it and the start message carries it: {"<tick>": kind}.
nlohmann::json scheduleToJson(const EventSchedule& schedule);
// A schedule that came from the other device: only known kinds at whole ticks within the clock,
// at most maxEvents; anything else is dropped.
EventSchedule scheduleFromJson(const nlohmann::json& doc, int normalModePlayTime);

}  // namespace lintrel::events
