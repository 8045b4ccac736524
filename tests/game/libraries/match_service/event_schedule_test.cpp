// The event schedule of a match, the paths the falling events enter by, and a schedule that comes
// from the other device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "game/board/events/controller/event_paths.hpp"
#include "game/libraries/match_service/event_schedule.hpp"

namespace {

using namespace lintrel::events;

// For a clock of 493 the ticks must lie from 30 to 483, so the last event comes at least ten ticks
// before the end.
TEST(EventSchedule, EightTicksWithinTheClockApartByTwentyWithTheirKinds) {
  std::map<std::string, int> kinds;
  for (double seed : {1.0, 7.0, 42.0, 1234.0, 20150311.0, 99999.0}) {
    SCOPED_TRACE(seed);
    eng::Random rng(seed);
    const EventSchedule s = getEventsForMatch(rng, 493, false);
    ASSERT_EQ(s.size(), 8u);
    // Far enough below zero that the first tick passes the spacing check.
    int previous = -1000;
    // Comparing neighbours is enough because the ticks come in ascending order; a tick out of
    // order would fail the spacing check.
    for (const auto& [tick, kind] : s) {
      EXPECT_GE(tick, 30);
      EXPECT_LE(tick, 483);
      EXPECT_GE(tick - previous, 20);
      EXPECT_TRUE(isEventKind(kind)) << kind;
      previous = tick;
      ++kinds[kind];
    }
    // One seed, one schedule, on either device.
    eng::Random again(seed);
    // Needs a fresh generator, since the first call has already advanced rng.
    EXPECT_EQ(getEventsForMatch(again, 493, false), s);
  }
  // 48 draws from the six-entry list: every kind turns up, the falling ones most.
  EXPECT_EQ(kinds.size(), 4u);
  // Reading a missing kind with [] adds it with a count of 0, so the size has to be checked before
  // this line.
  EXPECT_GT(kinds["meteors"] + kinds["asteroid"], kinds["anomaly"] + kinds["blackhole"]);

  // With the last argument true, every event is a meteor shower.
  eng::Random rng(5);
  for (const auto& [tick, kind] : getEventsForMatch(rng, 493, true)) EXPECT_EQ(kind, "meteors") << tick;
}

TEST(EventSchedule, AClockTooShortForEightGivesWhatFits) {
  struct Case {
    int playTime;
    std::size_t most;
  };
  // The counts are upper limits, as random ticks may leave gaps that fit fewer. With the margins
  // of the test above, a clock of 85 leaves 30 to 75, room for 30, 50 and 70; a clock of 40 leaves
  // only 30, and 20 leaves nothing.
  for (const Case& c : {Case{40, 1}, Case{85, 3}, Case{20, 0}}) {
    eng::Random rng(3);
    const std::vector<int> ticks = getMatchEvents(rng, c.playTime);
    EXPECT_LE(ticks.size(), c.most) << c.playTime;
    // Every pair is compared by absolute difference, so the check does not depend on the order of
    // the list.
    for (std::size_t i = 0; i < ticks.size(); ++i)
      for (std::size_t j = i + 1; j < ticks.size(); ++j) EXPECT_GE(std::abs(ticks[i] - ticks[j]), 20);
  }
}

TEST(EventSchedule, TheOtherDevicesScheduleKeepsOnlyKnownKindsAtTicksOfTheClock) {
  const nlohmann::json sent = {{"45", "asteroid"}, {"90", "anomaly"},   {"0", "meteors"},   {"494", "meteors"},
                               {"-3", "meteors"},  {"12a", "meteors"},  {"130", "fireworks"}, {"150", 7},
                               {"170", "blackhole"}, {"99999999", "meteors"}};
  // Ticks 0, -3, 494 and 99999999 lie outside 1 to 493, "12a" is not a whole number, "fireworks"
  // is no known kind and 7 is not text. Each bad entry is dropped alone and the good ones stay.
  EXPECT_EQ(scheduleFromJson(sent, 493), (EventSchedule{{45, "asteroid"}, {90, "anomaly"}, {170, "blackhole"}}));
  for (const nlohmann::json& bad : {nlohmann::json(), nlohmann::json::array({1, 2}), nlohmann::json("meteors")})
    EXPECT_TRUE(scheduleFromJson(bad, 493).empty()) << bad;
  // All forty ticks, 10 to 400, lie within the clock, so this shows the limit of eight entries.
  nlohmann::json many = nlohmann::json::object();
  for (int t = 1; t <= 40; ++t) many[std::to_string(t * 10)] = "meteors";
  EXPECT_EQ(scheduleFromJson(many, 493).size(), 8u);
  // What one device sends the other reads back whole.
  eng::Random rng(77);
  const EventSchedule s = getEventsForMatch(rng, 493, false);
  EXPECT_EQ(scheduleFromJson(scheduleToJson(s), 493), s);
}

TEST(EventPaths, TheAntiDiagonalsAndTheTopRowRunsOfTheBoard) {
  // The arguments are the highest indexes, not the sizes: 4 and 4 mean five by five cells and 4 +
  // 4 + 1 = 9 diagonals. The two coordinates of a checked path add up to its index, as in path 6
  // with {4, 2}, {3, 3}, {2, 4}.
  const std::vector<EventPath> ast = astVectors(4, 4);
  ASSERT_EQ(ast.size(), 9u);
  EXPECT_EQ(ast[0], (EventPath{{0, 0}}));
  EXPECT_EQ(ast[4], (EventPath{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}));
  EXPECT_EQ(ast[6], (EventPath{{4, 2}, {3, 3}, {2, 4}}));
  EXPECT_EQ(ast[8], (EventPath{{4, 4}}));

  const std::vector<EventPath> met = meteorVectors(4, 4);
  ASSERT_EQ(met.size(), 9u);
  EXPECT_EQ(met[0], (EventPath{{0, 0}}));
  EXPECT_EQ(met[3], (EventPath{{0, 3}, {1, 2}, {2, 1}, {3, 0}}));
  // Past the diagonals the paths are runs along second coordinate 0, starting at index - 4: path 5
  // starts at {1, 0} and path 8 is just {4, 0}.
  EXPECT_EQ(met[5], (EventPath{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(met[8], (EventPath{{4, 0}}));
  int single = 0;
  for (const auto& paths : {ast, met})
    for (const EventPath& p : paths)
      for (const Cell& c : p) EXPECT_TRUE(c.first >= 0 && c.first <= 4 && c.second >= 0 && c.second <= 4);
  for (const EventPath& p : met) single += p.size() == 1 ? 1 : 0;
  // The two are the first path, {0, 0}, and the last, {4, 0}.
  EXPECT_EQ(single, 2);
}

}  // namespace
