/*
 * Checks what two of the game's services leave on disk: the analytics log, one JSON object a line,
 * and the push service's document, written as a whole. Each test drives a service on a test device
 * of its own and reads the file back, so it is the stored result that counts and not what the
 * service holds in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/system/json_document.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/push/document_push_service.hpp"
#include "libraries/test_device.hpp"

namespace {

// A file that cannot be opened gives an empty list, while a line that is not JSON makes parse
// throw and fails the test.
std::vector<nlohmann::json> lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
  return out;
}

TEST(AnalyticsFacade, EventsGoToTheLogWithTheirTimeOnlyWhileAnalyticsIsOn) {
  gametest::TestDevice device;
  auto& analytics = device.app->module<lintrel::Analytics>();
  analytics.logEvent("Application Launch");
  auto logged = lines(analytics._qdwAnalytics().logPath());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["event"], "Application Launch");
  // The clock has not moved since the device was made, so the event carries its starting time.
  EXPECT_EQ(logged[0]["time"], gametest::TestDevice::kClockStart);

  auto settings = device.lib().settings();
  // Changes a copy, which takes effect only through configure.
  settings.analyticsEnabled = false;
  device.lib().configure(settings);
  analytics.logEvent("Quick Play Classic");
  EXPECT_EQ(lines(analytics._qdwAnalytics().logPath()).size(), 1u);
}

TEST(DocumentPushService, KeepsTagsRegistrationAndPurchasesAcrossRestarts) {
  gametest::TestDevice device;
  {
    // The service is gone before anything is written, so its changes must already be with the
    // app's documents.
    lintrel::DocumentPushService push(*device.app);
    std::string received;
    push.start("app-key", "sender", [&](const std::string& m, const std::string&, bool) { received = m; });
    push.deferRegistration();
    push.setTag("quickPlayGames", "3");
    // The later value replaces the first under the same tag.
    push.setTag("quickPlayGames", "4");
    push.registerNow();
    push.reportPurchase(0.99);
    push.deliver("hello", "{}", true);
    EXPECT_EQ(received, "hello");
  }
  // All of it is one write, made once the frame it came in has been drawn.
  int writes = 0;
  device.app->module<eng::JsonDocuments>().onWritten = [&](const std::string&) { ++writes; };
  device.app->step();
  // The first step draws the frame the changes came in; the write waits for the second.
  EXPECT_EQ(writes, 0);
  device.app->step();
  EXPECT_EQ(writes, 1);
  auto doc = device.onDisk("push-service.json");
  EXPECT_EQ(doc["tags"]["quickPlayGames"], "4");
  EXPECT_EQ(doc["autoRegister"], false);
  EXPECT_EQ(doc["registered"], true);
  EXPECT_DOUBLE_EQ(doc["purchases"][0]["amount"].get<double>(), 0.99);
  // The keys the service was started with stay in memory.
  EXPECT_EQ(doc.dump().find("app-key"), std::string::npos);
}

}  // namespace
