/*
 * Drives the timer queue with a hand-made clock, so deadlines are exact and no real time passes.
 * The fixture feeds the queue rising times through fireDue, and each test schedules callbacks,
 * advances the clock and compares what fired, in which order. Between them the tests cover
 * repeats, cancelling by id and by owner, pausing, equal deadlines and changes made from inside a
 * callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/timers.hpp"

namespace {

struct TimerFixture : ::testing::Test {
  eng::Timers timers;
  std::int64_t now = 0;
  // Moves in steps of 10 ms, as frames would, and includes the end: advanceTo(1000) from 0 calls
  // fireDue with 10, 20 and so on up to 1000.
  void advanceTo(std::int64_t ms) {
    for (; now < ms; now += 10) timers.fireDue(now + 10);
  }
};

TEST_F(TimerFixture, RepeatsCountAndPassTheFiringIndex) {
  std::vector<int> seen;
  timers.performWithDelay(1, 200, [&](const eng::TimerEvent& e) { seen.push_back(e.count); }, 3);
  advanceTo(1000);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimerFixture, EndlessTimerRunsUntilCancelled) {
  int n = 0;
  auto id = timers.performWithDelay(1, 100, [&] { ++n; }, eng::Timers::kForever);
  advanceTo(1000);
  // Firings at 100, 200 and on to 1000 make ten, the last on the final step itself.
  EXPECT_EQ(n, 10);
  timers.cancel(id);
  advanceTo(2000);
  EXPECT_EQ(n, 10);
}

TEST_F(TimerFixture, EqualDeadlinesFireInSchedulingOrder) {
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) timers.performWithDelay(1, 300, [&, i] { order.push_back(i); });
  advanceTo(400);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimerFixture, PauseKeepsTheRemainingTime) {
  bool fired = false;
  auto id = timers.performWithDelay(1, 500, [&] { fired = true; });
  advanceTo(200);
  // Pausing at 200 a timer due at 500 returns the 300 ms left. Resumed at 5000 it is due at 5300,
  // so it is silent at 5290 and has fired by 5310.
  EXPECT_EQ(timers.pause(id), 300);
  advanceTo(5000);
  EXPECT_FALSE(fired);
  timers.resume(id);
  advanceTo(5290);
  EXPECT_FALSE(fired);
  advanceTo(5310);
  EXPECT_TRUE(fired);
}

TEST_F(TimerFixture, CancellingAnOwnerCancelsOnlyItsTimers) {
  int a = 0, b = 0;
  timers.performWithDelay(7, 100, [&] { ++a; });
  timers.performWithDelay(7, 200, [&] { ++a; });
  timers.performWithDelay(8, 100, [&] { ++b; });
  // The first argument of performWithDelay is the owner, so both timers of 7 go and the one of 8
  // still fires.
  timers.cancelOwner(7);
  advanceTo(1000);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(TimerFixture, CallbacksMayCancelAndScheduleSafely) {
  std::vector<std::string> log;
  // Captured by reference, because the first callback needs an id that is only assigned after that
  // callback has been created.
  eng::TimerId second = 0;
  timers.performWithDelay(1, 100, [&] {
    log.push_back("first");
    timers.cancel(second);  // due at the same moment, must not fire
    timers.performWithDelay(1, 0, [&] { log.push_back("scheduled inside"); });
  });
  second = timers.performWithDelay(1, 100, [&] { log.push_back("second"); });
  // The id lives in shared storage so that the callback can read it, although it is filled in only
  // once the timer exists.
  auto self = std::make_shared<eng::TimerId>(0);
  *self = timers.performWithDelay(1, 50, [&, self] { log.push_back("self-cancel"), timers.cancel(*self); }, 0);
  advanceTo(500);
  EXPECT_EQ(log, (std::vector<std::string>{"self-cancel", "first", "scheduled inside"}));
}

}  // namespace
