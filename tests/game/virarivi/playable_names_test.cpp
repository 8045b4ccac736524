// Every name New Profile takes can play online: a name typed with a character the match server
// refuses is kept without it and finds its match, a name stored by an earlier version goes out on
// the card as the rule keeps it, and a name the server still refuses is told in the game's words.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/driver/driver.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/main/scene_registry.hpp"
#include "tests/engine/net_loopback.hpp"
#include "tests/game/libraries/match_service/shared_match_server.hpp"
#include "tests/support/headless_device.hpp"
#include "tests/support/wait_for.hpp"

namespace {

using nlohmann::json;
namespace vp = lintrel::virariviprofile;

const std::string kPrivateUse = "\xEF\xA3\xBF";  // U+F8FF
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";  // 25 bytes

std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A device of the whole game pointed at a match server, with no profile until the test makes one.
struct OnlineDevice : testing_support::HeadlessDevice {
  explicit OnlineDevice(const std::string& server) {
    std::ofstream(settingsPath()) << json{{"matchServer", server}}.dump();
    lintrel::registerScenes(app());
  }
  void run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_TRUE(driver().run(line)) << line << ": " << driver().error();
  }
  // As an earlier version stored it: a profile made without the name rule.
  void storeProfile(const std::string& name) {
    lib().newProfile(name, "", {"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                                "assets/badges/baseball_badge_small.png", "assets/badges/baseball_badge_small_over.png"});
    lib().setCurrentProfile(name);
  }
  void findDeathMatch() {
    run({"goto virarivi.multiplayer.multiplaytype", "wait 600", "tap-text Death Match", "wait 1200",
         "tap-text Find Match", "wait 700"});
  }
  lintrel::MatchPrompt& prompt() { return app().module<lintrel::MatchPrompt>(); }
  std::string opponentOnPrompt() {
    auto* name = prompt().group() ? testing_support::findNamed(*prompt().group(), "opponent name") : nullptr;
    return name ? static_cast<eng::Text*>(name)->text() : "";
  }
  std::string topAlert() { return app().alerts().count() ? app().alerts().open().back().message : ""; }
};

bool pump(std::initializer_list<OnlineDevice*> devices, const std::function<bool()>& done) {
  return testing_support::waitFor(
      devices, [](OnlineDevice& d) { d.app().runPosted(); }, done, std::chrono::seconds(15));
}

class PlayableNamesTest : public matchtest::SharedMatchServerTest {};

TEST_F(PlayableNamesTest, ANameTypedWithAPrivateUseCharacterIsKeptWithoutItAndFindsItsMatch) {
  OnlineDevice zoe(address()), family(address());
  zoe.run({"goto virarivi.newvirariviprofile", "wait 300", "tap 400 385", "type Zoe" + kPrivateUse, "tap-text Save",
           "wait 400", "expect-scene virarivi.virariviprofiles"});
  ASSERT_NE(zoe.lib().getCurrentProfile(), nullptr);
  EXPECT_EQ(zoe.lib().getCurrentProfile()->name, "Zoe") << "the character no other device can show is not kept";
  // Seven families are 175 bytes, more than the server takes on a card.
  family.storeProfile(times(kFamily, 7));

  zoe.findDeathMatch();
  ASSERT_TRUE(pump({&zoe}, [&] { return zoe.app().module<lintrel::Multiplayer2>().currentlyQueued(); }))
      << zoe.topAlert();
  family.findDeathMatch();
  ASSERT_TRUE(pump({&zoe, &family}, [&] { return zoe.prompt().showing() && family.prompt().showing(); }))
      << zoe.topAlert() << " / " << family.topAlert();
  EXPECT_EQ(family.opponentOnPrompt(), "Zoe");
  EXPECT_EQ(zoe.opponentOnPrompt(), times(kFamily, 6)) << "the stored name as the rule keeps it";
  EXPECT_EQ(zoe.app().alerts().count(), 0u);
  EXPECT_EQ(family.app().alerts().count(), 0u);
}

TEST(PlayableNames, ANameTheServerStillRefusesIsToldInTheGamesWords) {
  nettest::LoopbackServer server;
  server.http.Post("/lintrel/login", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"token":"tok-0123456789abcdefghij"})", "application/json");
  });
  server.http.Post("/lintrel/online", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"users":[]})", "application/json");
  });
  // As the server answers a join whose card it does not take.
  server.http.Post(R"(/matchmake/\w+/match)", [](const httplib::Request&, httplib::Response& res) {
    res.status = 526;
    res.set_content(R"({"code":526,"error":"bad join options"})", "application/json");
  });
  server.start();

  OnlineDevice device("127.0.0.1:" + std::to_string(server.port()));
  device.storeProfile("Ida");
  device.findDeathMatch();
  ASSERT_TRUE(pump({&device}, [&] { return device.app().alerts().count() > 0; }));
  EXPECT_EQ(device.topAlert(), vp::S_matchCardRefused_Message);
  EXPECT_NE(device.topAlert(), vp::S_noInternet_Message);
}

}  // namespace
