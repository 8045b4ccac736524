/*
 * Checks the rewarded video service from fetch to end. init() starts a fetch whose result comes at
 * a later step, show() plays only what is cached, and the stages reach the listener as entries in
 * events. In the ended event, completedView and secondsWatched tell a full view from one closed
 * early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/driver/driver.hpp"
#include "engine/services/local_rewarded_video.hpp"
#include "engine/services/services.hpp"
#include "engine/services/video_ad_view.hpp"
#include "services_game_underneath.hpp"
#include "support/test_app.hpp"

namespace {

struct RewardedVideoTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, LINTREL_BUILD_DIR "/test-shots"};
  std::vector<eng::VideoAdEvent> events;

  eng::LocalRewardedVideo& video() { return app.services().localRewardedVideo(); }
  void init() {
    video().init("app-1", [this](const eng::VideoAdEvent& e) { events.push_back(e); });
  }
  std::vector<std::string> phases() const {
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(eng::videoPhaseName(e.phase));
    return names;
  }
};

TEST_F(RewardedVideoTest, AVideoWatchedToTheEndIsACompletedViewOfItsLength) {
  video().behaviour.lengthSeconds = 9.6;
  init();
  // Too early, so it has no effect: the phases checked below show no trace of this call.
  video().show();
  EXPECT_FALSE(video().isShowing()) << "nothing is cached before the first step";
  app.step();
  video().show();
  app.advanceMs(1000);
  ASSERT_TRUE(video().isShowing());
  // Of 9.6 s, 1 s has been played. The 8.6 s left are shown as 9, not cut down to 8.
  EXPECT_TRUE(driver.hasText("Reward in 9 s"));
  // This makes 10 s in all, but the seconds watched stop at the video's length, 9.6. The video
  // closes by itself.
  app.advanceMs(9000);
  EXPECT_FALSE(video().isShowing());
  ASSERT_EQ(phases(), (std::vector<std::string>{"cached", "started", "ended"}));
  EXPECT_TRUE(events.back().completedView);
  EXPECT_DOUBLE_EQ(events.back().secondsWatched, 9.6);
  EXPECT_EQ(video().appId(), "app-1");
}

TEST_F(RewardedVideoTest, ClosingEarlyIsAnUncompletedViewOfTheSecondsWatched) {
  init();
  app.step();
  video().show();
  app.advanceMs(4000);
  servicestest::GameUnderneath game(app);
  driver.tap(400, 640);
  EXPECT_EQ(game.touches, 0) << "the video keeps touches from the game";
  ASSERT_TRUE(driver.tapText("X"));
  app.step();
  EXPECT_FALSE(video().isShowing());
  ASSERT_EQ(phases().back(), "ended");
  EXPECT_FALSE(events.back().completedView);
  // The tolerance leaves room for frames that pass besides the 4 s, such as the step above.
  EXPECT_NEAR(events.back().secondsWatched, 4.0, 0.2);
}

TEST_F(RewardedVideoTest, NoFillIsAnErrorAndALaterInitReplacesAnEarlierFetch) {
  video().behaviour.noFill = true;
  init();
  app.step();
  ASSERT_EQ(phases(), std::vector<std::string>{"failed"});
  EXPECT_TRUE(events[0].isError);
  events.clear();
  // Clears noFill, so that the fetches from here on can succeed.
  video().behaviour = {};
  video().behaviour.fetchDelayMs = 1000;
  init();
  app.advanceMs(500);
  // The two fetches would be due at 1000 ms and 1500 ms, both within the 1700 ms that pass. Both
  // listeners write to the same events, so an earlier fetch left running would show as a second
  // "cached".
  init();  // the screen came back: one answer, to the latest listener
  app.advanceMs(1200);
  EXPECT_EQ(phases(), std::vector<std::string>{"cached"});
}

}  // namespace
