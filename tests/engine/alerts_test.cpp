/*
 * Drives alerts through a test app: the driver finds and taps their buttons by text, and the tests
 * check the reported index, the stacking order and the default button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "support/test_app.hpp"

namespace {

struct AlertsTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  eng::Driver driver{app, dir.file("out")};
};

TEST_F(AlertsTest, TappingAButtonClosesTheAlertAndReportsItsIndex) {
  std::vector<int> pressed;
  app.alerts().show("Voltrane Multiplayer", "Join?", {"Cancel", "Join"}, [&](int i) { pressed.push_back(i); });
  EXPECT_TRUE(driver.hasText("Join?"));
  ASSERT_TRUE(driver.tapText("Join"));
  // Indices start at 1, so Join, the second button, reports 2.
  EXPECT_EQ(pressed, (std::vector<int>{2}));
  EXPECT_EQ(app.alerts().count(), 0u);
  EXPECT_FALSE(driver.hasText("Join?"));
}

TEST_F(AlertsTest, AlertsStackAndTheNewestTakesTheTouch) {
  std::vector<int> first, second;
  app.alerts().show("One", "first", {"OK"}, [&](int i) { first.push_back(i); });
  app.alerts().show("Two", "second", {"OK"}, [&](int i) { second.push_back(i); });
  // Both alerts carry an OK, so the text alone can't choose; the tap must reach the newer one and
  // leave the first waiting.
  ASSERT_TRUE(driver.tapText("OK"));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<int>{1}));
  ASSERT_TRUE(driver.tapText("OK"));
  EXPECT_EQ(first, (std::vector<int>{1}));
}

TEST_F(AlertsTest, AnAlertWithoutButtonsGetsOk) {
  app.alerts().show("Title", "Body", {});
  EXPECT_TRUE(driver.hasText("OK"));
  // press() takes the same index, counted from 1.
  EXPECT_TRUE(app.alerts().press(1));
  EXPECT_EQ(app.alerts().count(), 0u);
}

}  // namespace
