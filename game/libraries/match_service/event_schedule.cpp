#include "game/libraries/match_service/event_schedule.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace lintrel::events {

namespace {
// Meteors and the asteroid come twice as often as the other two.
constexpr std::array<const char*, 6> kDrawnKinds{kAnomaly, kBlackhole, kMeteors, kAsteroid, kMeteors, kAsteroid};
}  // namespace

bool isEventKind(const std::string& kind) {
  return kind == kAsteroid || kind == kMeteors || kind == kAnomaly || kind == kBlackhole;
}

std::vector<int> getMatchEvents(eng::Random& rng, int normalModePlayTime) {
  const int last = endingBuffer(normalModePlayTime);
  std::vector<int> times;
  if (last < beginningBuffer) return times;
  // Ticks that can still be placed: with one every minBuffer from the start, at most this many fit.
  const int fit = std::min(maxEvents, (last - beginningBuffer) / minBuffer + 1);
  // The draw never stops on a board whose ticks are taken: past a bound of tries it ends short.
  for (int tries = 0; static_cast<int>(times.size()) < fit && tries < 100000; ++tries) {
    const int candidate = static_cast<int>(rng.range(beginningBuffer, last));
    if (std::all_of(times.begin(), times.end(), [&](int t) { return std::abs(candidate - t) >= minBuffer; }))
      times.push_back(candidate);
  }
  return times;
}

EventSchedule getEventsForMatch(eng::Random& rng, int normalModePlayTime, bool testMode) {
  EventSchedule schedule;
  for (int tick : getMatchEvents(rng, normalModePlayTime))
    schedule[tick] = testMode ? kMeteors : kDrawnKinds[static_cast<std::size_t>(rng.range(0, kDrawnKinds.size() - 1))];
  return schedule;
}

EventSchedule scheduleForMatchSeed(double seed, int normalModePlayTime, bool testMode) {
  eng::Random rng(seed);
  return getEventsForMatch(rng, normalModePlayTime, testMode);
}

nlohmann::json scheduleToJson(const EventSchedule& schedule) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [tick, kind] : schedule) doc[std::to_string(tick)] = kind;
  return doc;
}

EventSchedule scheduleFromJson(const nlohmann::json& doc, int normalModePlayTime) {
  EventSchedule schedule;
  if (!doc.is_object()) return schedule;
  for (const auto& [key, value] : doc.items()) {
    if (static_cast<int>(schedule.size()) == maxEvents) break;
    if (key.empty() || key.size() > 6 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int tick = std::stoi(key);
    if (tick < 1 || tick > normalModePlayTime || !value.is_string() || !isEventKind(value.get<std::string>())) continue;
    schedule[tick] = value.get<std::string>();
  }
  return schedule;
}

}  // namespace lintrel::events
