// The news road from the start of the app to the menu's callout, against a loopback store.
#include <fstream>

#include "engine/net_loopback.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/promos/promos.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/startup.hpp"
#include "support/test_app.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;

struct StartupNewsTest : ::testing::Test {
  nettest::LoopbackServer server;
  testing_support::TempDir dir;
  std::unique_ptr<eng::App> app;
  // Atomic because the server's thread counts while the test reads.
  std::atomic<int> requests{0};
  nettest::Gate gate;  // holds the store's answers back until the test lets them go

  void SetUp() override {
    server.http.Get(R"(/databases/bvzynPromos/collections/bvzynPromosNews/documents)",
                    [this](const httplib::Request&, httplib::Response& res) {
                      // Counted before the wait at the gate, so a request that is being held back
                      // is already included.
                      ++requests;
                      gate.waitOpen();
                      json news = json::array({{{"id", 41}, {"title", "Welcome back"}, {"text", "New modes inside."}}});
                      json doc = {{"id", "d"}, {"createdAt", 1}, {"body", {{"news", news}}}};
                      res.set_content(json::array({doc}).dump(), "application/json");
                    });
    server.start();
  }
  void TearDown() override {
    // Opened before the app is destroyed, so that no handler is still waiting at the gate while
    // the app shuts down.
    gate.open();
    app.reset();
  }

  // Starts the app as the executable does, on a device whose player may or may not have played the intro.
  void start(bool playedIntro) {
    eng::AppConfig config = testing_support::testConfig(dir);
    // Both files have to be in place before the app is built and started. The directory comes
    // first, since an ofstream does not create one. A fresh player gets no globals file at all,
    // rather than a false flag.
    std::filesystem::create_directories(config.documentsDir);
    std::ofstream(config.settingsPath) << json{{"cloudDocumentsUrl", server.url()}}.dump();
    if (playedIntro) std::ofstream(config.documentsDir + "/globals.json") << json{{"playedIntro", true}}.dump();
    app = std::make_unique<eng::App>(config);
    lintrel::startApp(*app, lintrel::basic::edition());
    app->device().raise(eng::AppEvent::Start);
    app->step();
  }
  lintrel::Promos& promos() { return app->module<lintrel::Promos>(); }
};

TEST_F(StartupNewsTest, AFreshPlayerFetchesNothingAtTheStart) {
  start(false);
  // Longer than the 1600 ms after which the other test looks for the callout, so a late fetch
  // would have been noticed.
  app->advanceMs(2000);
  EXPECT_EQ(app->scenes().currentKey(), "menu");
  EXPECT_EQ(promos().fetches(), 0);
  EXPECT_EQ(requests, 0);
}

TEST_F(StartupNewsTest, TheStartAndTheMenuFetchAndALateAnswerIsShownOnTheNextVisit) {
  start(true);
  EXPECT_EQ(app->scenes().currentKey(), "menu");
  // Both fetches are still held at the gate here, so the menu is entered with no news stored.
  EXPECT_EQ(promos().fetches(), 2) << "once at the start, once as the menu is entered";
  app->advanceMs(1600);
  EXPECT_NE(app->scenes().overlayKey(), lintrel::kHelperOverlayKey) << "nothing had come in by the menu's second";

  gate.open();
  // Both held answers must come in; they carry the same item, so id 41 is pending once.
  ASSERT_TRUE(nettest::stepUntil(*app, [&] { return promos().answers() == 2; }));
  EXPECT_EQ(testing_support::storedGlobals(app->module<lintrel::Virarivi>())["newsCurrentId"], 41);
  // The callout is decided on a visit to the menu, so the stored item needs the scene to be left
  // and entered again, followed by the same 1600 ms as before.
  app->scenes().gotoScene("scores");
  app->step();
  app->scenes().gotoScene("menu");
  app->advanceMs(1600);
  EXPECT_EQ(app->module<lintrel::Helper>().record("menu", 1)->title, "Welcome back");
  EXPECT_EQ(app->scenes().overlayKey(), lintrel::kHelperOverlayKey);
}

}  // namespace
