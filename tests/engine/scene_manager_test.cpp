/*
 * Drives the scene manager through changes, purges and overlays and compares the order of
 * lifecycle steps with an expected list. Scenes registered by the fixture append each step to one
 * shared log, which tests clear to look at a single change. A request only queues the change:
 * app.step() starts it, and app.advanceMs() carries a timed one to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::TempDir;
using testing_support::testConfig;

// Records every step it goes through in a log shared by the test.
struct RecordingScene : eng::Scene {
  // The log is held by reference, so it must outlive every call made on the scene.
  RecordingScene(eng::App& app, std::vector<std::string>& log, std::string name)
      : eng::Scene(app), log(log), name(std::move(name)) {}
  void create(const eng::SceneParams& p) override { log.push_back(name + ":create"); }
  void willEnter(const eng::SceneParams& p) override { log.push_back(name + ":willEnter"); }
  void didEnter(const eng::SceneParams& p) override {
    // Appends the "n" parameter when there is one, giving "b:didEnter:7", which shows that
    // parameters reach the scene even after a fade.
    log.push_back(name + ":didEnter" + (p.contains("n") ? ":" + std::to_string(p["n"].get<int>()) : ""));
  }
  void willExit() override { log.push_back(name + ":willExit"); }
  void didExit() override { log.push_back(name + ":didExit"); }
  void destroy() override { log.push_back(name + ":destroy"); }
  std::vector<std::string>& log;
  std::string name;
};

struct SceneManagerTest : ::testing::Test {
  TempDir dir;
  eng::App app{testConfig(dir)};
  std::vector<std::string> log;
  void SetUp() override {
    // The key is captured by value because the factory runs long after this loop variable is gone.
    for (std::string key : {"a", "b", "over"})
      app.scenes().registerScene(key, [this, key](eng::App& a) { return std::make_unique<RecordingScene>(a, log, key); });
  }
  eng::SceneManager& scenes() { return app.scenes(); }
};

TEST_F(SceneManagerTest, StepsRunInOrderAndTheChangeWaitsForTheFrameBoundary) {
  scenes().gotoScene("a");
  EXPECT_TRUE(log.empty());
  app.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:willEnter", "a:didEnter"}));
  log.clear();
  eng::SceneChange change;
  change.effect = "fade", change.time = 100, change.params = {{"n", 7}};
  scenes().gotoScene("b", change);
  app.step();
  // The incoming scene is built and told it will enter before the outgoing one is told to leave.
  // Both then stay until the 100 ms fade ends, so the two did-steps are still missing here.
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:willEnter", "a:willExit"}));
  app.advanceMs(150);
  EXPECT_EQ(log, (std::vector<std::string>{"b:create", "b:willEnter", "a:willExit", "a:didExit", "b:didEnter:7"}));
  EXPECT_EQ(scenes().currentKey(), "b");
  EXPECT_EQ(scenes().previousKey(), "a");
}

TEST_F(SceneManagerTest, UnknownKeyLogsAndStays) {
  scenes().gotoScene("a");
  app.step();
  scenes().gotoScene("nowhere");
  app.step();
  EXPECT_EQ(scenes().currentKey(), "a");
  EXPECT_TRUE(app.log().contains("nowhere"));
}

TEST_F(SceneManagerTest, PurgedSceneIsRebuiltOnItsNextVisitEvenWhenShowing) {
  scenes().gotoScene("a");
  app.step();
  scenes().purgeScene("a");  // the scene being shown: rebuilt when it is entered again
  scenes().gotoScene("a");
  app.step();
  // The first three steps are the first visit. Then a second instance is created beside the old
  // one, which leaves and is destroyed before the new one gets didEnter.
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:willEnter", "a:didEnter", "a:create", "a:willEnter",
                                           "a:willExit", "a:didExit", "a:destroy", "a:didEnter"}));
  scenes().purgeScene("not loaded");  // harmless
}

// A scene that lets itself go when it has left (as one-visit screens do) is destroyed once, after its
// exit steps, whether the change was instant or faded.
TEST_F(SceneManagerTest, ASceneThatPurgesItselfOnExitGoesAfterItsExitSteps) {
  // The purge is asked for from inside the scene's own didExit, while that object is still
  // running, so the destroy step has to follow once the call has returned.
  struct SelfPurging : RecordingScene {
    using RecordingScene::RecordingScene;
    void didExit() override {
      RecordingScene::didExit();
      app().scenes().purgeScene(key());
    }
  };
  scenes().registerScene("once", [this](eng::App& a) { return std::make_unique<SelfPurging>(a, log, "once"); });
  for (std::int64_t fadeMs : {0, 200}) {
    scenes().gotoScene("once");
    app.step();
    log.clear();
    eng::SceneChange change;
    change.effect = "fade", change.time = fadeMs;
    // The instant pass goes to "a" and the faded one to "b", so each has a target other than the
    // scene already visited.
    scenes().gotoScene(fadeMs ? "b" : "a", change);
    app.advanceMs(400);
    EXPECT_EQ(scenes().loaded("once"), nullptr) << fadeMs;
    // The last entry is the target's didEnter, so the leaving scene's final two steps sit just
    // before it.
    EXPECT_EQ(log[log.size() - 3], "once:didExit") << fadeMs;
    EXPECT_EQ(log[log.size() - 2], "once:destroy") << fadeMs;
  }
}

TEST_F(SceneManagerTest, KeptSceneReentersWithoutCreate) {
  scenes().gotoScene("a");
  app.step();
  scenes().gotoScene("b");
  app.step();
  log.clear();
  scenes().gotoScene("a");
  app.step();
  // "a" was created on its first visit and not purged, so the same instance is entered again.
  EXPECT_EQ(log, (std::vector<std::string>{"a:willEnter", "b:willExit", "b:didExit", "a:didEnter"}));
}

TEST_F(SceneManagerTest, ExitCancelsTheScenesTimers) {
  scenes().gotoScene("a");
  app.step();
  int fired = 0;
  // The timer belongs to the scene's owner and would fire at 500 ms, well inside the 1000 ms that
  // pass after the change.
  app.timers().performWithDelay(scenes().current()->owner(), 500, [&] { ++fired; });
  scenes().gotoScene("b");
  app.advanceMs(1000);
  EXPECT_EQ(fired, 0);
}

TEST_F(SceneManagerTest, ChangeAskedForDuringTransitionWaitsForIt) {
  scenes().gotoScene("a");
  app.step();
  eng::SceneChange slow;
  slow.effect = "crossFade", slow.time = 300;
  scenes().gotoScene("b", slow);
  app.step();
  scenes().gotoScene("a");
  // 100 ms into the 300 ms fade the request for "a" is still waiting, and the current key already
  // names the incoming "b". The further 400 ms finish the fade and let the waiting change run.
  app.advanceMs(100);
  EXPECT_EQ(scenes().currentKey(), "b");
  app.advanceMs(400);
  EXPECT_EQ(scenes().currentKey(), "a");
}

TEST_F(SceneManagerTest, OverlayIsReplacedByANewerOneAndTakenDownByASceneChange) {
  scenes().gotoScene("a");
  app.step();
  scenes().showOverlay("over");
  app.step();
  EXPECT_EQ(scenes().overlayKey(), "over");
  log.clear();
  scenes().showOverlay("over");
  app.step();
  // Unlike a scene change, the old overlay is fully destroyed before its replacement is created,
  // even though both have the same key.
  EXPECT_EQ(log, (std::vector<std::string>{"over:willExit", "over:didExit", "over:destroy", "over:create",
                                           "over:willEnter", "over:didEnter"}));
  scenes().gotoScene("b");
  app.step();
  EXPECT_EQ(scenes().overlayKey(), "");
}

}  // namespace
