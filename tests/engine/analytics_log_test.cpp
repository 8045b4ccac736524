/*
 * Checks that the analytics log stays readable, one JSON object to a line, after an append was cut
 * short.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/analytics_service.hpp"
#include "temp_device.hpp"

namespace {

TEST(AnalyticsLog, AnEventAfterAnUnterminatedLastLineStartsALineOfItsOwn) {
  enginetest::TempDevice device;
  eng::AnalyticsService analytics(*device.app);
  // An append that stopped half-way, as a kill leaves it.
  std::ofstream(analytics.logPath()) << R"({"time": 1426082600, "event": "Application Launch"})" "\n"
                                     << R"({"time": 1426082650, "eve)";
  analytics.logEvent("Application Launch");
  analytics.logEvent("Game Over");
  std::ifstream in(analytics.logPath());
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, the cut line parses to a discarded value and is skipped. Had the new
    // event been joined to it, both would be lost and two names would remain, not three.
    auto value = nlohmann::json::parse(line, nullptr, false);
    if (!value.is_discarded()) events.push_back(value["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"Application Launch", "Application Launch", "Game Over"}));
}

}  // namespace
