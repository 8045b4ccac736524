// Documents left damaged, of the wrong kind or hostile by hand: the game still starts and plays, the
// bad document is set aside and every other one is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/app_links.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/save_notice.hpp"
#include "game/main/startup.hpp"
#include "support/test_app.hpp"
#include "support/stored_globals.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Read in binary, so bytes compare exactly; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HostileStartTest : ::testing::Test {
  TempDir dir;
  // Built from dir, so it has to be declared after it: members are initialised in that order.
  fs::path docs = dir.file("documents");

  void SetUp() override { fs::create_directories(docs); }
  void put(const std::string& name, const std::string& text) { std::ofstream(docs / name, std::ios::binary) << text; }
  // Start-up works on what the folder already holds, so put() comes first. Start is raised once
  // startApp has set the game up, then 3000 ms are played before the checks.
  std::unique_ptr<eng::App> start() {
    eng::AppConfig c = testing_support::testConfig(dir);
    c.appName = lintrel::basic::edition().appName;
    auto app = std::make_unique<eng::App>(c);
    lintrel::startApp(*app, lintrel::basic::edition());
    app->device().raise(eng::AppEvent::Start);
    app->advanceMs(3000);
    return app;
  }
  // True when a file whose name starts with the document's name and .corrupt- holds exactly the
  // given bytes; whatever follows the dash is accepted.
  bool setAside(const std::string& name, const std::string& text) {
    for (auto& e : fs::directory_iterator(docs))
      if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0 && slurp(e.path()) == text) return true;
    return false;
  }
};

TEST_F(HostileStartTest, EachBadDocumentIsSetAsideAndTheGameStartsAndPlays) {
  struct Case {
    const char* name;
    std::string text;
    bool setAside;
  };
  const std::string prefs = R"({"theme": "arcade", "soundOn": true})";
  // An object with fields of the wrong type is still read and stays, as in the first case. An
  // array in place of the globals object, 60000 nested brackets, text after a NUL byte or a bare
  // string is set aside. For profiles.json a lone object is already the wrong kind.
  std::vector<Case> cases = {
      {"globals.json", R"({"edition": 5, "zynCapBalance": 1e300, "rewardPointBalance": "lots"})", false},
      {"globals.json", R"([{"edition": "basic"}])", true},
      {"globals.json", std::string(60000, '[') + std::string(60000, ']'), true},
      {"globals.json", std::string(R"({"rewardPointBalance": 3})") + '\0' + "junk", true},
      {"profiles.json", R"({"name": "Default", "current": "true"})", true},
      {"push-service.json", R"({"tags": ["level"], "purchases": {"amount": 1}})", false},
      {"push-service.json", R"("started")", true},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters, as one case is 120000 bytes long.
    SCOPED_TRACE(c.name + std::string(" ") + c.text.substr(0, 60));
    // The cases share one folder, so copies set aside by an earlier case go too. That case's app
    // is already destroyed.
    for (auto& e : fs::directory_iterator(docs)) fs::remove_all(e.path());
    put("prefs.json", prefs);
    put(c.name, c.text);
    auto app = start();
    EXPECT_FALSE(app->scenes().currentKey().empty());
    EXPECT_EQ(app->alerts().count(), 0u) << "nothing failed that the player must hear of";
    // The summary's push tags and a purchase report reach a damaged push document too.
    auto& push = app->module<lintrel::PushFacade>().pushService();
    push.setTag("level", "3");
    push.reportPurchase(0.99);
    EXPECT_EQ(setAside(c.name, c.text), c.setAside) << "a bad document is kept for the player, a readable one read";
    EXPECT_EQ(slurp(docs / "prefs.json").substr(0, 9), prefs.substr(0, 9)) << "other documents untouched";
    EXPECT_TRUE(app->module<lintrel::Virarivi>().getCurrentProfile());
  }
}

TEST_F(HostileStartTest, TemporariesLeftByKilledWritesAreGoneAfterStartUp) {
  // Planted before start(), as start-up is what removes them. The names are a dot, the document's
  // name and a six-character ending.
  put(".globals.json.Qw3rTy", R"({"rewardPointBalance": 1)");
  put(".profiles.json.a1b2c3", "[");
  auto app = start();
  EXPECT_FALSE(fs::exists(docs / ".globals.json.Qw3rTy"));
  EXPECT_FALSE(fs::exists(docs / ".profiles.json.a1b2c3"));
}

TEST_F(HostileStartTest, FailedSavesAreToldToThePlayerOnceInTheGamesAlert) {
  auto app = start();
  // Hides the fixture's folder path of the same name; in this test docs is the game's document
  // store.
  auto& docs = app->module<eng::JsonDocuments>();
  docs.failAt(eng::WriteStep::OpenTemp);
  auto& vr = app->module<lintrel::Virarivi>();
  // The failure stays set through three saves, with balances 40, 41 and 42 so that each differs
  // from the last; three failures still give one alert.
  for (int i = 0; i < 3; ++i) {
    nlohmann::json g = testing_support::storedGlobals(vr);
    g["zynCapBalance"] = 40 + i;
    EXPECT_FALSE(testing_support::plantGlobals(vr, g));
    app->step();
  }
  ASSERT_EQ(app->alerts().count(), 1u);
  EXPECT_EQ(app->alerts().open()[0].title, lintrel::S_saveFailedTitle);
  EXPECT_TRUE(app->alerts().press(1));
  docs.failAt(std::nullopt);
  EXPECT_TRUE(testing_support::plantGlobals(vr, testing_support::storedGlobals(vr)));
  app->step();
  EXPECT_EQ(app->alerts().count(), 0u);
}

TEST_F(HostileStartTest, LinksWithHugeNumbersOrEncodedSecretsNeitherCrashNorLeak) {
  auto app = start();
  app->log().debugEnabled = true;
  // The long numbers go past what 64 bits hold, and the token's name comes in other spellings: %5F
  // is an underscore, %65 an e, and + a space in form encoding.
  for (const char* link : {"qdw2://invite[99999999999999999999]=A", "qdw2://invite[-99999999999999999999][1]=B",
                           "fb123://authorize#access%5Ftoken=SECRETTOKEN&expires_in=99999999999999999999999&state=x",
                           "fb123://authorize#access+token=SECRETTOKEN&expires_in=1e300",
                           "fb123://authorize#acc%65ss_token[x]=SECRETTOKEN"}) {
    SCOPED_TRACE(link);
    app->device().raise(eng::AppEvent::OpenUrl, link);
    app->step();
  }
  for (const std::string& line : app->log().lines()) EXPECT_EQ(line.find("SECRETTOKEN"), std::string::npos) << line;
  // Names are matched decoded but kept as written: st%61te is state, so its value is hidden while
  // the name stays encoded, and other=ok passes unchanged.
  EXPECT_EQ(lintrel::redactLink("x://a#access%5Ftoken=T0K&st%61te=S1&code=C2&other=ok"),
            "x://a#access%5Ftoken=<hidden>&st%61te=<hidden>&code=<hidden>&other=ok");
}

}  // namespace
