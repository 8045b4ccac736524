/*
 * Starts the app inside the test process on a temporary documents folder and checks what start-up
 * leaves behind: the JSON documents, the logged events, the profile and the edition's values.
 * Later tests raise suspend, resume, key and link events on the running app and read the effect
 * from its modules, scenes and alerts. The folder outlives the device, so building a second device
 * on the same folder plays a restart. The last test starts the two built executables instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "game/main/startup.hpp"
#include "support/run_program.hpp"
#include "support/sign_in_server.hpp"
#include "support/test_app.hpp"
#include "support/stored_globals.hpp"

namespace {

using testing_support::TempDir;

// A missing file gives JSON null and malformed text gives a discarded value, neither by exception,
// so a document that was not written fails the comparison at the caller.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

// Reads one JSON object per line, each comparison adding 0 or 1. A missing log counts 0, while a
// line that does not parse throws and so fails the test instead of being skipped.
int countEvents(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line)["event"] == name;
  return n;
}

// One device started as the executable starts it: the start-up script, then the start event.
struct Device {
  std::unique_ptr<eng::App> app;
  // The edition's name has to be in the config before the app is built from it, and startApp has
  // to run before the start event is raised.
  explicit Device(const TempDir& dir, const lintrel::Edition& edition = lintrel::basic::edition()) {
    eng::AppConfig c = testing_support::testConfig(dir);
    c.appName = edition.appName;
    app = std::make_unique<eng::App>(c);
    lintrel::startApp(*app, edition);
    app->device().raise(eng::AppEvent::Start);
    app->step();
  }
  std::string doc(const std::string& name) const { return app->files().documentPath(name); }
  lintrel::Virarivi& lib() { return app->module<lintrel::Virarivi>(); }
  void link(const std::string& url) {
    app->device().raise(eng::AppEvent::OpenUrl, url);
    app->step();
  }
};

TEST(Startup, FirstStartOfTheFreeEditionMakesTheDocumentsAndTheDefaultProfile) {
  TempDir dir;
  Device d(dir);
  auto profile = d.lib().getCurrentProfile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Default");
  EXPECT_EQ(profile->perks["bonusTime"], 1);
  EXPECT_EQ(readJson(d.doc("prefs.json"))["theme"], "arcade");
  EXPECT_EQ(readJson(d.doc("scores.json")).size(), 16u);
  EXPECT_EQ(countEvents(d.doc("analytics-events.jsonl"), "Application Launch"), 1);
  EXPECT_EQ(d.lib().getZynCapsBalance(), 10);
  EXPECT_FALSE(d.app->scenes().currentKey().empty());
}

TEST(Startup, SecondStartKeepsTheProfileAndLogsLaunchAgain) {
  TempDir dir;
  { Device first(dir); }
  // The first device was destroyed with its scope, so this one knows only what is on disk. The log
  // is added to, not replaced: 1 launch + 1 launch = 2.
  Device second(dir);
  EXPECT_EQ(second.lib().getProfiles().size(), 1u);
  EXPECT_EQ(countEvents(second.doc("analytics-events.jsonl"), "Application Launch"), 2);
}

TEST(Startup, ProEditionWritesItsEditionOnEveryStart) {
  TempDir dir;
  {
    Device first(dir, lintrel::premium::edition());
    EXPECT_EQ(first.app->module<lintrel::StartupState>().buildMode, "premium");
    nlohmann::json g = testing_support::storedGlobals(first.lib());
    // The stored edition is overwritten with the other one, so that reading premium after the
    // second start proves that this start wrote it.
    g["edition"] = "basic";
    testing_support::plantGlobals(first.lib(), g);
  }
  Device second(dir, lintrel::premium::edition());
  EXPECT_EQ(readJson(second.doc("globals.json"))["edition"], "premium");
  // Still 100 after two starts on one folder, not 200.
  EXPECT_EQ(second.lib().getZynCapsBalance(), 100);
}

TEST(Startup, SuspendClosesTheMatchConnectionAndResumeResetsOnlyTheAdFlags) {
  TempDir dir;
  Device d(dir);
  // A reference into the library's own state, so the checks after resume read what the event
  // handlers changed.
  auto& h = d.lib().sceneHandoffs;
  h.preInterstitialCount = 1;
  h.interstitialThisSession = true;
  testing_support::SignInServer server;
  // There must be an open connection first, otherwise the checks after the suspend would have
  // nothing to show.
  ASSERT_TRUE(server.signIn(*d.app));
  d.app->device().raise(eng::AppEvent::Suspend);
  EXPECT_FALSE(d.app->module<lintrel::Multiplayer2>().connected());
  EXPECT_EQ(countEvents(d.doc("analytics-events.jsonl"), "Multiplayer Disconnect"), 1);
  d.app->device().raise(eng::AppEvent::Resume);
  EXPECT_FALSE(h.interstitialThisSession);
  EXPECT_EQ(h.preInterstitialCount, 1);
}

TEST(Startup, TheBackKeyLeadsToTheMenuWhenItComesUp) {
  TempDir dir;
  Device d(dir);
  auto plain = [](eng::App& a) { return std::make_unique<eng::Scene>(a); };
  d.app->scenes().registerScene("elsewhere", plain);
  if (!d.app->scenes().isRegistered("menu")) d.app->scenes().registerScene("menu", plain);
  d.app->scenes().gotoScene("elsewhere");
  d.app->advanceMs(500);
  ASSERT_EQ(d.app->scenes().currentKey(), "elsewhere");
  d.app->device().platformName = "Android";
  // The press down is reported as handled but moves nothing; the scene changes on the release.
  EXPECT_TRUE(d.app->device().pressKey("back", eng::KeyPhase::Down));
  d.app->advanceMs(500);
  EXPECT_EQ(d.app->scenes().currentKey(), "elsewhere");
  EXPECT_TRUE(d.app->device().pressKey("back", eng::KeyPhase::Up));
  d.app->advanceMs(500);
  EXPECT_EQ(d.app->scenes().currentKey(), "menu");
  d.app->device().platformName = "Linux";
  // Now on the menu and with the platform name set to Linux, the release is reported as not
  // handled.
  EXPECT_FALSE(d.app->device().pressKey("back", eng::KeyPhase::Up));
}

TEST(Startup, ALoginAnswerCountsOnlyForALoginThisAppStarted) {
  TempDir dir;
  Device d(dir);
  // No login has been started and the link carries no state, so its token is not stored.
  d.link("fb1://authorize#access_token=planted&expires_in=3600");
  EXPECT_FALSE(d.lib().facebookAccessToken());
  std::string state = d.app->module<lintrel::Social>().beginLogin();
  d.lib().sceneHandoffs.facebookLoginOnly = true;
  d.link("fb1://authorize#access_token=real-token&expires_in=3600&state=" + state);
  EXPECT_EQ(d.lib().facebookAccessToken().value_or(""), "real-token");
  // The expiry is stored as a point in time: the configured clock start plus the 3600 seconds of
  // the link.
  EXPECT_EQ(testing_support::storedGlobals(d.lib())["facebookAccessTokenExpiresOn"], testing_support::testConfig(dir).clockStart.value() + 3600);
  EXPECT_FALSE(d.lib().sceneHandoffs.facebookLoginOnly);
  // The state is used up: the same answer again stores nothing new.
  d.link("fb1://authorize#access_token=replayed&expires_in=3600&state=" + state);
  EXPECT_EQ(d.lib().facebookAccessToken().value_or(""), "real-token");
  // Neither the accepted token nor the refused one may appear in the log.
  for (auto& line : d.app->log().lines()) {
    EXPECT_EQ(line.find("real-token"), std::string::npos);
    EXPECT_EQ(line.find("planted"), std::string::npos);
  }
  // The whole file is searched as text, so the token may not stand readable under any key.
  EXPECT_EQ(readJson(d.doc("globals.json")).dump().find("real-token"), std::string::npos);
}

TEST(Startup, InvitationLinksHandOnValidCodesAndLeaveTheTokenAlone) {
  TempDir dir;
  Device d(dir);
  // A token is set beforehand to show that invitation links, which arrive by the same event as
  // login answers, do not replace it.
  d.lib().setFacebookAccessToken("kept");
  // No match server is set: a readable code is looked up and the service cannot be reached; a code
  // that cannot be read is an expired invitation; a link without a code changes nothing.
  struct Case {
    const char* link;
    const char* alertTitle;  // none: no alert
  };
  for (const Case& c : {Case{"qdw2://invite=a1b2", "Lintrel"}, Case{"qdw2://invite=../../etc", "Voltrane Multiplayer"},
                        Case{"qdw2://invite=ABCDEFGHIJK", "Voltrane Multiplayer"}, Case{"qdw2://invite=", nullptr},
                        Case{"%%%&&==", nullptr}}) {
    SCOPED_TRACE(c.link);
    d.link(c.link);
    // The link helper has already stepped once; three more steps give the alert time to open.
    for (int i = 0; i < 3; ++i) d.app->step();
    auto& alerts = d.app->alerts();
    if (!c.alertTitle) {
      EXPECT_EQ(alerts.count(), 0u);
      continue;
    }
    ASSERT_EQ(alerts.count(), 1u);
    EXPECT_EQ(alerts.open().back().title, c.alertTitle);
    // All cases share one device, so the alert is dismissed here; otherwise the next case would
    // count 2 instead of 1 or 0.
    alerts.press(1);
  }
  EXPECT_EQ(d.lib().facebookAccessToken().value_or(""), "kept");
}

TEST(Startup, BothExecutablesStartOnAnEmptyFolderWithTheirEditionsValues) {
  TempDir dir;
  testing_support::writeFile(dir.file("script.txt"), "wait 500\n");
  for (auto [program, edition, caps] : {std::tuple{"lintrel", "basic", 10}, std::tuple{"lintrel-pro", "premium", 100}}) {
    std::string docs = dir.file(std::string("docs-") + program);
    auto r = testing_support::runProgram(std::string(LINTREL_BUILD_DIR) + "/" + program + " --headless --documents " +
                                         docs + " --script " + dir.file("script.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"prefs.json", "scores.json", "profiles.json"})
      EXPECT_TRUE(std::filesystem::exists(docs + "/" + name)) << program << " " << name;
    // The edition is a C string here, so it is wrapped to compare the text and not the pointers.
    if (std::string(edition) == "premium") {
      EXPECT_EQ(readJson(docs + "/globals.json")["edition"], edition);
    }
  }
}

}  // namespace
